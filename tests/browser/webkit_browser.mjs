// WebKit for the browser tests: Debian's WebKitGTK MiniBrowser, driven by its
// WebKitWebDriver with plain W3C WebDriver calls, on an Xvfb server of its
// own. WebKit's driver runs no script before the page's own and shows no
// console, so the tests read what they need from the page itself. The face
// every back end shows is described in page_driver.mjs.
import { execFileSync, spawn } from "node:child_process";
import { writeFileSync } from "node:fs";
import { createServer } from "node:net";

const DRIVER = process.env.ZEVLON_WEBKIT_DRIVER || "WebKitWebDriver";
const MINIBROWSER = process.env.ZEVLON_MINIBROWSER || "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";
// Room for the largest window a test asks for, with the browser's toolbar,
// and for a second window beside the first one's corner.
const SCREEN = "3000x1800x24";
// Where a second window goes: its left part lies beside the first window.
const SECOND_WINDOW_X = 1500;

// W3C WebDriver's names of the keys the tests press.
const KEYS = { Escape: "\uE00C", Enter: "\uE007" };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// An Xvfb of its own: it picks a free display number and writes it on fd 3.
function startXvfb() {
  return new Promise((resolve, reject) => {
    const xvfb = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", SCREEN, "-nolisten", "tcp", "-noreset"], {
      stdio: ["ignore", "ignore", "ignore", "pipe"],
    });
    let seen = "";
    const timer = setTimeout(() => {
      xvfb.kill();
      reject(new Error("Xvfb did not start in 30 s"));
    }, 30000);
    xvfb.stdio[3].on("data", (chunk) => {
      seen += chunk;
      if (seen.includes("\n")) {
        clearTimeout(timer);
        resolve({ xvfb, display: ":" + seen.trim() });
      }
    });
    xvfb.on("exit", (code) => reject(new Error("Xvfb exited with " + code)));
  });
}

function freePort() {
  return new Promise((resolve, reject) => {
    const s = createServer();
    s.once("error", reject);
    s.listen(0, "127.0.0.1", () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

export async function openWebKitBrowser(viewport) {
  const b = new WebKitBrowser();
  try {
    await b.start(viewport);
  } catch (e) {
    await b.close().catch(() => {});
    throw e;
  }
  return b;
}

// One window of the browser; the first one's close() ends the session, the
// driver and the Xvfb. Windows share the session, which talks to one of them
// at a time: each command goes to its own window first.
class WebKitBrowser {
  constructor() {
    this.engine = "webkit";
    this.console = null; // not to be read in WebKit
    this.frameSelector = null;
    this.inFrame = false;
    // Whether the driver has put the focus into the game's frame to look in.
    this.lookFocusedFrame = false;
  }

  async start(viewport) {
    const { xvfb, display } = await startXvfb();
    this.xvfb = xvfb;
    this.display = display;
    this.corner = { x: 0, y: 0 };
    this.pointAtCorner();
    const port = await freePort();
    this.base = `http://127.0.0.1:${port}`;
    this.driver = spawn(DRIVER, [`--port=${port}`], {
      stdio: ["ignore", "ignore", "pipe"],
      env: { ...process.env, DISPLAY: display },
    });
    // The driver's and the browser's own messages: shown where asked for,
    // and read for a crash of the page's process, which is told at once with
    // what the browser said just before it (the case's failure is then the
    // browser's, not the game's).
    let said = "";
    this.driver.stderr.on("data", (chunk) => {
      if (process.env.ZEVLON_BROWSER_LOG) process.stderr.write(chunk);
      said = (said + chunk).slice(-2000);
      if (!this.crashed && /WebProcess CRASHED/.test(said)) {
        this.crashed = true;
        console.error("WebKit's web process crashed; the browser said:\n" + said.trim());
      }
    });
    const deadline = Date.now() + 60000;
    for (;;) {
      try {
        const status = await (await fetch(this.base + "/status")).json();
        if (status.value && status.value.ready) break;
      } catch {
        // not listening yet
      }
      if (Date.now() > deadline) throw new Error("WebKitWebDriver did not answer in 60 s");
      await sleep(100);
    }
    const session = await this.call("POST", "/session", {
      capabilities: {
        alwaysMatch: {
          browserName: "MiniBrowser",
          "webkitgtk:browserOptions": { binary: MINIBROWSER, args: ["--automation"] },
          timeouts: { script: 120000, pageLoad: 120000 },
        },
      },
    });
    this.session = `/session/${session.sessionId}`;
    this.handle = await this.call("GET", this.session + "/window");
    this.windows = { current: this.handle };
    await this.setViewport(viewport.width, viewport.height);
  }

  // With no window manager the X focus follows the X pointer (which the
  // driver's own pointer actions do not move): at a window's corner it puts
  // the focus in that window.
  pointAtCorner() {
    execFileSync("xdotool", ["mousemove", String(this.corner.x + 1), String(this.corner.y + 1)], {
      env: { ...process.env, DISPLAY: this.display },
    });
  }

  // Another window of the same session and profile (the page's storage and
  // locks are shared), beside the first, closed with the session. (A tab of
  // the MiniBrowser would be hidden behind the first one's.)
  async newTab() {
    const tab = new WebKitBrowser();
    Object.assign(tab, { base: this.base, session: this.session, windows: this.windows, display: this.display });
    Object.assign(tab, { isTab: true, chrome: this.chrome, corner: { x: SECOND_WINDOW_X, y: 0 } });
    tab.handle = (await this.call("POST", this.session + "/window/new", { type: "window" })).handle;
    const size = await this.command("GET", "/window/rect");
    await tab.command("POST", "/window/rect", { x: SECOND_WINDOW_X, y: 0, width: size.width, height: size.height });
    tab.pointAtCorner();
    return tab;
  }

  // The player switches to this window: the focus goes there.
  async bringToFront() {
    this.pointAtCorner();
    await this.until(() => this.evaluate(() => document.hasFocus(), null, true), "the focus in the window");
  }

  async toWindow() {
    if (this.windows.current === this.handle) return;
    await this.call("POST", this.session + "/window", { handle: this.handle });
    this.windows.current = this.handle;
    this.inFrame = false; // a window is entered at its top document
  }

  async call(method, path, body) {
    const response = await fetch(this.base + path, {
      method,
      headers: { "Content-Type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body),
    }).catch((e) => {
      e.browserGone = true; // the driver is not there any more
      throw e;
    });
    const answer = await response.json();
    if (answer.value && answer.value.error) {
      const e = new Error(`WebDriver ${method} ${path}: ${answer.value.error}: ${answer.value.message}`);
      // The browser is gone: nothing asked of it will be answered any more.
      e.browserGone = answer.value.error === "invalid session id";
      throw e;
    }
    return answer.value;
  }

  async command(method, path, body) {
    await this.toWindow();
    return this.call(method, this.session + path, body);
  }

  async goto(url) {
    await this.toTop();
    await this.command("POST", "/url", { url });
  }

  async reload() {
    await this.toTop();
    await this.command("POST", "/refresh", {});
  }

  // Whether the browser still answers with the page's process it started
  // with (a failed case asks).
  alive() {
    if (this.crashed) return Promise.resolve(false);
    return this.call("GET", this.session + "/window").then(
      () => true,
      (e) => !e.browserGone,
    );
  }

  // Scripts from now on run in the document of the frame that selector names
  // in the top document (null: the top document itself).
  async useFrame(selector) {
    await this.toTop();
    this.frameSelector = selector;
    this.lookFocusedFrame = false;
  }

  async toTop() {
    if (!this.inFrame) return;
    await this.command("POST", "/frame", { id: null });
    this.inFrame = false;
  }

  // Switching into a frame puts WebKit's focus into it: done only for a frame
  // on another origin, which the top document cannot reach into.
  async toFrame() {
    if (this.inFrame) return;
    const element = await this.command("POST", "/element", { using: "css selector", value: this.frameSelector });
    await this.command("POST", "/frame", { id: element });
    this.inFrame = true;
    this.lookFocusedFrame = true;
  }

  // Runs fn(arg) in the page and returns its result, waiting for a promise.
  // A frame on the top document's origin is reached from the top document,
  // which leaves the focus where it is.
  async evaluate(fn, arg, top = false) {
    const frame = top ? null : this.frameSelector;
    const script = `const [arg, frame, source] = arguments;
      const done = arguments[arguments.length - 1];
      let realm = window;
      if (frame) {
        try {
          realm = document.querySelector(frame).contentWindow;
          realm.document.body;
        } catch (e) {
          realm = null;
        }
      }
      if (!realm) return done({ otherOrigin: true });
      Promise.resolve().then(() => new realm.Function("arg", "return (" + source + ")(arg)")(arg)).then(
        (value) => done({ value: value === undefined ? null : value }),
        (e) => done({ error: String((e && e.stack) || e) }));`;
    if (top) await this.toTop();
    const args = [arg === undefined ? null : arg, this.inFrame ? null : frame, String(fn)];
    let answer = await this.command("POST", "/execute/async", { script, args });
    if (answer.otherOrigin) {
      await this.toFrame();
      args[1] = null; // now inside it
      answer = await this.command("POST", "/execute/async", { script, args });
    }
    return this.result(answer);
  }

  result(answer) {
    if (answer.error) throw new Error("in the page: " + answer.error);
    return answer.value;
  }

  // The pointer's and the keyboard's actions, in the top document's viewport.
  async pointer(...actions) {
    await this.toTop();
    await this.command("POST", "/actions", {
      actions: [{ type: "pointer", id: "mouse", parameters: { pointerType: "mouse" }, actions }],
    });
  }
  async mouseMove(x, y) {
    await this.pointer({ type: "pointerMove", x: Math.round(x), y: Math.round(y), origin: "viewport", duration: 0 });
  }
  mouseDown() {
    return this.pointer({ type: "pointerDown", button: 0 });
  }
  mouseUp() {
    return this.pointer({ type: "pointerUp", button: 0 });
  }

  keys(value) {
    return this.command("POST", "/actions", {
      actions: [{ type: "key", id: "keyboard", actions: [{ type: "keyDown", value }, { type: "keyUp", value }] }],
    });
  }
  press(key) {
    return this.keys(KEYS[key] || key);
  }
  typeCharacter(ch) {
    return this.keys(ch);
  }

  // A real click on an element of the game's document.
  async click(selector) {
    if (this.frameSelector) await this.toFrame();
    const element = await this.command("POST", "/element", { using: "css selector", value: selector });
    await this.command("POST", `/element/${Object.values(element)[0]}/click`, {});
  }

  // The window is sized so that the page's viewport gets the size asked for:
  // the browser's toolbar takes the same height from every window size.
  async setViewport(width, height) {
    const inner = () => this.evaluate(() => [window.innerWidth, window.innerHeight], null, true);
    if (!this.chrome) {
      await this.command("POST", "/window/rect", { width, height });
      await this.until(async () => (await inner())[0] === width, "the window's first size");
      const [w, h] = await inner();
      this.chrome = { width: width - w, height: height - h };
    }
    await this.command("POST", "/window/rect", { width: width + this.chrome.width, height: height + this.chrome.height });
    await this.until(async () => {
      const [w, h] = await inner();
      return w === width && h === height;
    }, `a viewport of ${width} x ${height}`);
  }

  // Resizing is done when the page sees it.
  async until(test, what) {
    const deadline = Date.now() + 20000;
    while (!(await test())) {
      if (Date.now() > deadline) throw new Error(`${what}: not within 20 s`);
      await sleep(50);
    }
  }

  async screenshot(path) {
    writeFileSync(path, Buffer.from(await this.command("GET", "/screenshot"), "base64"));
  }

  async title() {
    return this.command("GET", "/title");
  }

  async close() {
    if (this.isTab) return;
    try {
      if (this.session) await this.call("DELETE", this.session).catch(() => {});
    } finally {
      if (this.driver) this.driver.kill();
      if (this.xvfb) this.xvfb.kill();
    }
  }
}
