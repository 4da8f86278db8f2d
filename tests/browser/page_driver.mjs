// The game's page in a real browser, one face for every engine: serves the
// web build on this machine's loopback (on its own, or inside a frame of
// another page, as a game portal shows it), opens it in Chromium, Firefox or
// WebKit and works it as a player does: the pointer in picture pixels, keys,
// typed letters; and reads the picture's pixels and the page's state.
//
// A back end (puppeteer_browser.mjs, webkit_browser.mjs) offers: goto(url),
// reload(), newTab(), bringToFront(), useFrame(selector), evaluate(fn, arg,
// top), mouseMove(x, y), mouseDown(), mouseUp(), press(key),
// typeCharacter(ch), click(selector), setViewport(w, h), screenshot(path),
// title(), close(), and console: what the page logged ({type, text}), or null
// where the engine does not show it. Chromium's also has cdp(), its DevTools
// protocol, and a phone: emulatePhone(w, h) and touches(type, points).
import { openPuppeteerBrowser } from "./puppeteer_browser.mjs";
import { serve } from "./static_server.mjs";
import { openWebKitBrowser } from "./webkit_browser.mjs";

export const PICTURE_WIDTH = 640;
export const PICTURE_HEIGHT = 480;
export const ENGINES = ["chromium", "firefox", "webkit"];
// A phone held upright and turned, in CSS pixels (3 device pixels each).
export const PHONE_PORTRAIT = { width: 390, height: 844 };
export const PHONE_LANDSCAPE = { width: 844, height: 390 };

const VIEWPORT = { width: 1400, height: 1000 };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// How a portal's page holds the game: where the game is served from, relative
// to the portal, and what its frame allows. The portal's page has a heading
// above the frame, so the frame does not start at the page's corner.
export const EMBEDDINGS = {
  // The portal and the game on one origin; the frame allows full screen.
  "same-origin": { gameOrigin: "same", attributes: 'width="800" height="600" allow="fullscreen"' },
  // The game on another port of the same host: another origin.
  "cross-origin": { gameOrigin: "other-port", attributes: 'width="640" height="480"' },
  // Scripts only: an opaque origin with no storage of its own.
  sandboxed: { gameOrigin: "same", attributes: 'width="640" height="480" sandbox="allow-scripts"' },
  // Another host (127.0.0.2) altogether, as a portal serving an uploaded zip
  // shows it; the frame allows full screen.
  "cross-site": { gameOrigin: "other-host", attributes: 'width="640" height="480" allow="fullscreen"' },
};

function portalPage(gameUrl, attributes) {
  return `<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Game portal</title></head>
<body style="margin: 0; background: #eee; font: 16px sans-serif">
<h1 style="margin: 0; padding: 20px 50px; height: 40px">Games: Zevlon 2</h1>
<iframe id="game" src="${gameUrl}" ${attributes} style="border: 0; margin-left: 50px; display: block"></iframe>
</body></html>`;
}

// Before the page's own script: the browser has no IndexedDB at all, as in
// some private modes and embedded web views.
const WITHOUT_INDEXEDDB = `<script>Object.defineProperty(window, "indexedDB", { value: undefined, configurable: true });</script>`;

export class GamePage {
  // Serves folder and opens its page in engine, and waits for the game's
  // first frame unless options.waitForGame is false. options.phone ({width,
  // height}) opens it on a phone's touch screen (Chromium). options.embed names one
  // of EMBEDDINGS to show the game inside a portal's frame; options.noIndexedDB
  // takes the browser's IndexedDB away from the game's page; options.cors:
  // false serves the game without the header that lets other origins fetch it.
  static async open(folder, engine, options = {}) {
    const g = new GamePage();
    g.engine = engine;
    g.servers = [];
    try {
      const url = await g.servePages(folder, options);
      g.browser =
        engine === "webkit" ? await openWebKitBrowser(VIEWPORT) : await openPuppeteerBrowser(engine, VIEWPORT);
      g.embedded = Boolean(options.embed);
      g.touchScreen = Boolean(options.phone);
      g.url = url;
      if (options.phone) await g.browser.emulatePhone(options.phone.width, options.phone.height);
      await g.browser.goto(url);
      if (g.embedded) await g.browser.useFrame("#game");
      if (options.waitForGame !== false) await g.waitForFirstFrame();
    } catch (e) {
      // A page that never comes up must not leave its servers and browser behind.
      if (await g.browserWentAway()) e.browserGone = true;
      if (g.browser) await g.screenshot("browser-failure-load.png").catch(() => {});
      await g.close().catch(() => {});
      throw e;
    }
    return g;
  }

  // Starts the servers; returns the address to open.
  async servePages(folder, { embed, noIndexedDB, cors }) {
    const pages = noIndexedDB ? { "/index.html": (html) => html.replace("<head>", "<head>" + WITHOUT_INDEXEDDB) } : {};
    if (!embed) {
      const game = await this.serve(folder, { pages, cors });
      return game.url;
    }
    const how = EMBEDDINGS[embed];
    if (!how) throw new Error("no such embedding: " + embed);
    if (how.gameOrigin === "same") {
      const portal = { ...pages, "/portal.html": portalPage("/", how.attributes) };
      const both = await this.serve(folder, { pages: portal, cors });
      return both.url + "portal.html";
    }
    const game = await this.serve(folder, { pages, cors });
    const host = how.gameOrigin === "other-host" ? "127.0.0.2" : "127.0.0.1";
    const portal = await this.serve(folder, { host, pages: { "/portal.html": portalPage(game.url, how.attributes) } });
    return portal.url + "portal.html";
  }

  // A second tab of the same browser profile on the same page, loaded up to
  // its game's first frame: the two share the page's storage and locks. It
  // is closed with this one.
  async newTab() {
    const tab = new GamePage();
    Object.assign(tab, { engine: this.engine, url: this.url, servers: [], embedded: false });
    tab.browser = await this.browser.newTab();
    await tab.browser.goto(this.url);
    await tab.waitForFirstFrame();
    return tab;
  }

  // The player switches to this tab.
  bringToFront() {
    return this.browser.bringToFront();
  }

  async serve(folder, options) {
    const server = await serve(folder, options);
    this.servers.push(server);
    return server;
  }

  async close() {
    try {
      if (this.browser) await this.browser.close();
    } finally {
      for (const s of this.servers) await s.close();
    }
  }

  // The host goes away: the servers stop, the browser stays.
  async stopServing() {
    for (const s of this.servers) await s.close();
    this.servers = [];
  }

  // Runs fn(arg) in the game's document (or the top one) and returns its result.
  evaluate(fn, arg, top = false) {
    return this.browser.evaluate(fn, arg, top);
  }

  // Whether the browser stopped answering (only WebKit's back end can tell).
  async browserWentAway() {
    return Boolean(this.browser && this.browser.alive) && !(await this.browser.alive());
  }

  // Polls fn(arg) in the game's document until it returns something true.
  // A page still loading may fail to answer: the last failure is told if
  // the wait runs out.
  async waitFor(fn, arg, what, timeout = 60000) {
    const deadline = Date.now() + timeout;
    let failure = null;
    for (;;) {
      const value = await this.evaluate(fn, arg).catch((e) => {
        if (this.browser.crashed) e.browserGone = true;
        if (e.browserGone) throw e;
        failure = e;
        return null;
      });
      if (value) return value;
      if (Date.now() > deadline) {
        throw new Error(`${what}: not within ${timeout / 1000} s` + (failure ? ` (last failure: ${failure.message})` : ""));
      }
      await sleep(100);
    }
  }

  // The game's first frame is on the canvas, ticking or not. Where it does
  // not come, the error tells how far the page got.
  async waitForFirstFrame() {
    try {
      this.firstFrameMs = await this.waitFor(
        () => window.Module && Module.firstFrameTime,
        null,
        "the game's first frame",
      );
    } catch (e) {
      if (e.browserGone) throw e;
      const state = await this.evaluate(() => ({
        message: document.getElementById("message").textContent,
        calledRun: !!(window.Module && Module.calledRun),
        scoresRead: !!(window.Module && Module.scoresRead),
        scoresKept: window.Module ? Module.scoresKept : undefined,
      })).then(JSON.stringify, (f) => "not readable: " + f.message);
      throw new Error(`${e.message}; the page: ${state}`);
    }
    // Where the game's frame lies in the top document's viewport.
    this.frameOffset = this.embedded
      ? await this.evaluate(
          () => {
            const f = document.getElementById("game");
            const b = f.getBoundingClientRect();
            return { x: b.left + f.clientLeft, y: b.top + f.clientTop };
          },
          null,
          true,
        )
      : { x: 0, y: 0 };
  }

  // Reloads the page (the top one) and waits for the game's first frame.
  async reload() {
    await this.browser.reload();
    if (this.embedded) await this.browser.useFrame("#game");
    await this.waitForFirstFrame();
  }

  // What the page logged as errors; null where the engine does not show it.
  consoleErrors() {
    return this.browser.console && this.browser.console.filter((m) => m.type === "error").map((m) => m.text);
  }
  consoleText() {
    return this.browser.console && this.browser.console.map((m) => m.text).join("\n");
  }

  title() {
    return this.browser.title();
  }
  setViewport(width, height) {
    return this.browser.setViewport(width, height);
  }
  screenshot(path) {
    return this.browser.screenshot(path);
  }
  // A real click on an element of the game's page.
  clickElement(selector) {
    return this.browser.click(selector);
  }
  mouseDown() {
    if (!this.touchScreen) return this.browser.mouseDown();
    this.fingerDown = true;
    return this.fingers("touchStart", [this.fingerAt || { x: 320, y: 240 }]);
  }
  mouseUp() {
    if (!this.touchScreen) return this.browser.mouseUp();
    this.fingerDown = false;
    return this.fingers("touchEnd", []);
  }

  // Waits for a number of the browser's animation frames (one game tick each
  // while the game plays).
  frames(n) {
    return this.evaluate(
      (count) =>
        new Promise((resolve) => {
          let left = count;
          const step = () => (--left <= 0 ? resolve(true) : requestAnimationFrame(step));
          requestAnimationFrame(step);
        }),
      n,
    );
  }

  // The canvas's pixels of a rectangle of the picture: an array of [r, g, b].
  // They travel as one string: some drivers pass every number of an array
  // as an object of its own, which takes seconds for the whole picture.
  async pixels(x, y, w, h) {
    const text = await this.evaluate(
      ([x, y, w, h]) => {
        const d = document.getElementById("canvas").getContext("2d").getImageData(x, y, w, h).data;
        let s = "";
        for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
        return s;
      },
      [x, y, w, h],
    );
    const out = [];
    for (let i = 0; i < text.length; i += 3) out.push([text.charCodeAt(i), text.charCodeAt(i + 1), text.charCodeAt(i + 2)]);
    return out;
  }

  async pixel(x, y) {
    return (await this.pixels(x, y, 1, 1))[0];
  }

  // A digest of the whole picture, computed in the page.
  pictureHash() {
    return this.evaluate(() => {
      const d = document.getElementById("canvas").getContext("2d").getImageData(0, 0, 640, 480).data;
      let h = 2166136261;
      for (let i = 0; i < d.length; i++) h = Math.imul(h ^ d[i], 16777619);
      return h >>> 0;
    });
  }

  // The game's frame ticks so far.
  ticks() {
    return this.evaluate(() => (Module.tickStats ? Module.tickStats.count : 0));
  }

  // The top document's viewport position of a picture pixel: the middle of
  // the square it covers, in whole CSS pixels (engines that take only whole
  // ones would round a half up into the next picture pixel).
  async pagePoint(x, y) {
    const r = await this.evaluate(() => {
      const b = document.getElementById("canvas").getBoundingClientRect();
      return { left: b.left, top: b.top, width: b.width, height: b.height };
    });
    return {
      x: Math.floor(this.frameOffset.x + r.left + ((x + 0.5) * r.width) / PICTURE_WIDTH),
      y: Math.floor(this.frameOffset.y + r.top + ((y + 0.5) * r.height) / PICTURE_HEIGHT),
    };
  }

  // On a phone the pointer is the first finger: it moves the crosshair only
  // while it is down, goes down where the pointer was last sent and lifts.
  async moveTo(x, y) {
    if (this.touchScreen) {
      this.fingerAt = { x, y };
      if (this.fingerDown) await this.fingers("touchMove", [this.fingerAt]);
      return;
    }
    const p = await this.pagePoint(x, y);
    await this.browser.mouseMove(p.x, p.y);
  }

  async click(x, y) {
    await this.moveTo(x, y);
    await this.browser.mouseDown();
    await this.frames(2);
    await this.browser.mouseUp();
    await this.frames(2);
  }

  // Types text one key at a time, each a key-down that produces its character
  // and a key-up, as a keyboard with that letter (a Czech one) sends it.
  async type(text) {
    for (const ch of text) await this.browser.typeCharacter(ch);
    await this.frames(3);
  }

  async press(key) {
    await this.browser.press(key);
    await this.frames(3);
  }

  // The phone's on-screen keyboard: text as it inserts a word (no key
  // events), and its keys (Backspace, Enter), into what has the focus.
  // Chromium only.
  async softKeyboard(text) {
    await (await this.browser.cdp()).send("Input.insertText", { text });
    await this.frames(3);
  }
  async softKey(key) {
    const cdp = await this.browser.cdp();
    const codes = { Backspace: 8, Enter: 13 };
    const text = key === "Enter" ? "\r" : undefined;
    await cdp.send("Input.dispatchKeyEvent", { type: "keyDown", key, code: key, windowsVirtualKeyCode: codes[key], text });
    await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", key, code: key, windowsVirtualKeyCode: codes[key] });
    await this.frames(3);
  }

  // Turns the phone: a screen of width x height CSS pixels.
  async turnPhone(width, height) {
    await this.browser.emulatePhone(width, height);
    await this.waitFor(([w, h]) => window.innerWidth === w && window.innerHeight === h, [width, height], "the turned screen");
    await this.frames(3);
  }

  // Fingers on the picture: the ones down after a change, each { x, y } in
  // picture pixels, the first finger first (type as for touches()).
  async fingers(type, points) {
    const at = [];
    for (const [i, p] of points.entries()) at.push({ ...(await this.pagePoint(p.x, p.y)), id: i });
    await this.browser.touches(type, at);
    await this.frames(2);
  }

  // A finger taps an element of the game's page in its middle.
  async tapElement(selector) {
    const p = await this.evaluate((selector) => {
      const b = document.querySelector(selector).getBoundingClientRect();
      return { x: Math.round(b.left + b.width / 2), y: Math.round(b.top + b.height / 2), id: 0 };
    }, selector);
    await this.browser.touches("touchStart", [p]);
    await this.browser.touches("touchEnd", []);
    await this.frames(3);
  }

  // A finger taps a picture pixel.
  async tap(x, y) {
    await this.fingers("touchStart", [{ x, y }]);
    await this.fingers("touchEnd", []);
  }
}
