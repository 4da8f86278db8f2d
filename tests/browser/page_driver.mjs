// Serves the web build on 127.0.0.1 and drives it in Debian's Chromium,
// headless: start-up, the picture's pixels, the pointer in picture pixels.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { chromium } from "playwright-core";

export const PICTURE_WIDTH = 640;
export const PICTURE_HEIGHT = 480;

const CHROMIUM = process.env.ZEVLON_CHROMIUM || "/usr/bin/chromium";

// python3 -m http.server on a free port; resolves to its address.
function startServer(folder) {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", ["-u", "-m", "http.server", "--bind", "127.0.0.1", "--directory", folder, "0"], {
      stdio: ["ignore", "pipe", "pipe"],
    });
    let seen = "";
    const timer = setTimeout(() => reject(new Error("http.server did not start: " + seen)), 20000);
    server.stdout.on("data", (chunk) => {
      seen += chunk;
      const port = /port (\d+)/.exec(seen);
      if (port) {
        clearTimeout(timer);
        resolve({ server, url: `http://127.0.0.1:${port[1]}/` });
      }
    });
    server.stderr.on("data", () => {}); // one line per request
    server.on("exit", (code) => reject(new Error("http.server exited with " + code)));
  });
}

export class GamePage {
  static async open(folder) {
    const g = new GamePage();
    const { server, url } = await startServer(folder);
    g.server = server;
    g.url = url;
    try {
      await g.launch();
    } catch (e) {
      // A page that never comes up must not leave its server and browser behind.
      if (g.page) await g.page.screenshot({ path: "browser-failure-load.png" }).catch(() => {});
      await g.close().catch(() => {});
      throw e;
    }
    return g;
  }

  // Starts the browser on the served page and waits for the game's first frame.
  async launch() {
    const g = this;
    g.profile = mkdtempSync(join(tmpdir(), "zevlon2-chromium-"));
    g.context = await chromium.launchPersistentContext(g.profile, {
      executablePath: CHROMIUM,
      headless: true,
      viewport: { width: 1400, height: 1000 },
      args: [
        "--no-sandbox",
        "--disable-gpu",
        "--disable-quic",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
      ],
    });
    g.attach(g.context.pages()[0] || (await g.context.newPage()));
    await g.load();
  }

  // Takes the browser's page as this game's tab, keeping its console errors.
  attach(page) {
    this.page = page;
    this.consoleErrors = [];
    page.on("console", (m) => {
      if (m.type() === "error") this.consoleErrors.push(m.text());
      if (process.env.ZEVLON_BROWSER_LOG) console.log(`[page ${m.type()}] ${m.text()}`);
    });
    page.on("pageerror", (e) => this.consoleErrors.push("page error: " + e.message));
  }

  // A second tab of the same browser profile on the same page, loaded up to
  // its game's first frame: the two share the page's storage. It is closed
  // with this one.
  async newTab() {
    const tab = new GamePage();
    tab.url = this.url;
    tab.context = this.context;
    tab.attach(await this.context.newPage());
    await tab.load();
    return tab;
  }

  // Loads (or reloads) the page and waits for the game's first frame.
  async load(reload = false) {
    if (reload) await this.page.reload();
    else await this.page.goto(this.url);
    await this.page.waitForFunction(() => window.Module && Module.firstFrameTime !== undefined, null, {
      timeout: 60000,
    });
    this.firstFrameMs = await this.page.evaluate(() => Module.firstFrameTime);
  }

  async close() {
    try {
      if (this.context) await this.context.close();
    } finally {
      this.server.kill();
      if (this.profile) rmSync(this.profile, { recursive: true, force: true });
    }
  }

  // Waits for a number of the browser's animation frames (one game tick each).
  async frames(n) {
    await this.page.evaluate(
      (count) =>
        new Promise((resolve) => {
          let left = count;
          const step = () => (--left <= 0 ? resolve() : requestAnimationFrame(step));
          requestAnimationFrame(step);
        }),
      n,
    );
  }

  // The canvas's pixels of a rectangle of the picture: an array of [r, g, b].
  async pixels(x, y, w, h) {
    const data = await this.page.evaluate(
      ([x, y, w, h]) => {
        const ctx = document.getElementById("canvas").getContext("2d");
        return Array.from(ctx.getImageData(x, y, w, h).data);
      },
      [x, y, w, h],
    );
    const out = [];
    for (let i = 0; i < data.length; i += 4) out.push([data[i], data[i + 1], data[i + 2]]);
    return out;
  }

  // A digest of the whole picture, computed in the page.
  async pictureHash() {
    return this.page.evaluate(() => {
      const d = document.getElementById("canvas").getContext("2d").getImageData(0, 0, 640, 480).data;
      let h = 2166136261;
      for (let i = 0; i < d.length; i++) h = Math.imul(h ^ d[i], 16777619);
      return h >>> 0;
    });
  }

  async pixel(x, y) {
    return (await this.pixels(x, y, 1, 1))[0];
  }

  // The page position of the middle of a picture pixel.
  async pagePoint(x, y) {
    const r = await this.page.evaluate(() => {
      const b = document.getElementById("canvas").getBoundingClientRect();
      return { left: b.left, top: b.top, width: b.width, height: b.height };
    });
    return {
      x: r.left + ((x + 0.5) * r.width) / PICTURE_WIDTH,
      y: r.top + ((y + 0.5) * r.height) / PICTURE_HEIGHT,
    };
  }

  async moveTo(x, y) {
    const p = await this.pagePoint(x, y);
    await this.page.mouse.move(p.x, p.y);
  }

  async click(x, y) {
    await this.moveTo(x, y);
    await this.page.mouse.down();
    await this.frames(2);
    await this.page.mouse.up();
    await this.frames(2);
  }

  // Types text one key at a time, each a key-down that produces its character
  // and a key-up, as a keyboard with that letter (a Czech one) sends it.
  async type(text) {
    const cdp = await this.context.newCDPSession(this.page);
    for (const ch of text) {
      await cdp.send("Input.dispatchKeyEvent", { type: "keyDown", key: ch, text: ch, unmodifiedText: ch });
      await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", key: ch });
    }
    await cdp.detach();
    await this.frames(3);
  }

  async press(key) {
    await this.page.keyboard.press(key);
    await this.frames(3);
  }
}
