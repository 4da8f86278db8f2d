// Chromium and Firefox for the browser tests, both Debian's, both headless and
// both through puppeteer-core: Chromium over the DevTools protocol (CDP),
// Firefox over WebDriver BiDi. The face every back end shows is described in
// page_driver.mjs.
import puppeteer from "puppeteer-core";

const EXECUTABLES = {
  chromium: process.env.ZEVLON_CHROMIUM || "/usr/bin/chromium",
  firefox: process.env.ZEVLON_FIREFOX || "/usr/bin/firefox-esr",
};

// These machines reach no outside network: Chromium's own background
// connections would only be refused. (make measure-web starts Chromium with
// them too.)
export const CHROMIUM_ARGS = [
  "--no-sandbox",
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];

export async function openPuppeteerBrowser(engine, viewport) {
  const browser = await puppeteer.launch({
    executablePath: EXECUTABLES[engine],
    browser: engine === "firefox" ? "firefox" : "chrome",
    headless: true,
    args: engine === "chromium" ? CHROMIUM_ARGS : [],
    defaultViewport: viewport,
    timeout: 120000, // a busy machine starts Firefox in 10 s and more
  });
  try {
    return await PuppeteerBrowser.start(engine, browser);
  } catch (e) {
    await browser.close().catch(() => {});
    throw e;
  }
}

// One tab of the browser; the first one's close() closes the browser.
class PuppeteerBrowser {
  static async start(engine, browser) {
    const b = new PuppeteerBrowser();
    b.engine = engine;
    b.browser = browser;
    let page;
    if (engine === "firefox") {
      // Firefox's first tab never holds the focus in headless mode; a tab
      // opened later does, as a tab the player opened would.
      const first = (await browser.pages())[0];
      page = await browser.newPage();
      if (first) await first.close();
    } else {
      page = (await browser.pages())[0] || (await browser.newPage());
    }
    await b.attach(page);
    return b;
  }

  async attach(page) {
    this.page = page;
    this.console = [];
    if (this.engine === "chromium") {
      // A headless Chromium's page holds no focus unless told to act as the
      // focused tab the player looks at.
      const cdp = await this.cdp();
      await cdp.send("Emulation.setFocusEmulationEnabled", { enabled: true });
    }
    page.on("console", (m) => {
      this.console.push({ type: m.type(), text: m.text() });
      if (process.env.ZEVLON_BROWSER_LOG) console.log(`[page ${m.type()}] ${m.text()}`);
    });
    page.on("pageerror", (e) => this.console.push({ type: "error", text: "page error: " + e.message }));
    this.frame = page.mainFrame();
    this.lookFocusedFrame = false; // puppeteer looks into frames without focusing them
  }

  // Another tab of the same browser and profile (the page's storage and
  // locks are shared), closed with the browser.
  async newTab() {
    const tab = new PuppeteerBrowser();
    tab.engine = this.engine;
    tab.browser = this.browser;
    tab.isTab = true;
    await tab.attach(await this.browser.newPage());
    return tab;
  }

  // The player switches to this tab: the browser hands it input and frames first.
  bringToFront() {
    return this.page.bringToFront();
  }

  // The DevTools protocol of the page (Chromium only), for what puppeteer
  // does not offer itself: typing letters no US keyboard has, touch, phone
  // screens, a service worker's state.
  async cdp() {
    if (this.engine !== "chromium") throw new Error("the DevTools protocol is Chromium's");
    if (!this.cdpSession) this.cdpSession = await this.page.createCDPSession();
    return this.cdpSession;
  }

  async goto(url) {
    await this.page.goto(url);
    this.frame = this.page.mainFrame();
  }

  async reload() {
    await this.page.reload();
    this.frame = this.page.mainFrame();
  }

  // Scripts from now on run in the document of the frame that selector names
  // in the top document (null: the top document itself).
  async useFrame(selector) {
    if (!selector) {
      this.frame = this.page.mainFrame();
      return;
    }
    const element = await this.page.mainFrame().waitForSelector(selector);
    const deadline = Date.now() + 60000;
    for (;;) {
      const frame = await element.contentFrame();
      if (frame && frame.url() !== "about:blank") {
        this.frame = frame;
        return;
      }
      if (Date.now() > deadline) throw new Error(`no page in the frame ${selector}`);
      await new Promise((r) => setTimeout(r, 100));
    }
  }

  evaluate(fn, arg, top = false) {
    return (top ? this.page.mainFrame() : this.frame).evaluate(fn, arg);
  }

  mouseMove(x, y) {
    return this.page.mouse.move(x, y);
  }
  mouseDown() {
    return this.page.mouse.down();
  }
  mouseUp() {
    return this.page.mouse.up();
  }

  press(key) {
    return this.page.keyboard.press(key);
  }

  // One letter as a key of a keyboard that has it (a Czech one) sends it: a
  // key-down that makes the character, then a key-up.
  async typeCharacter(ch) {
    if (this.engine === "chromium") {
      // puppeteer would insert a letter off the US keyboard as text, with no key event.
      const cdp = await this.cdp();
      await cdp.send("Input.dispatchKeyEvent", { type: "keyDown", key: ch, text: ch, unmodifiedText: ch });
      await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", key: ch });
    } else {
      await this.page.keyboard.press(ch);
    }
  }

  // A real click on an element of the game's document.
  async click(selector) {
    await this.frame.click(selector);
  }

  setViewport(width, height) {
    return this.page.setViewport({ width, height });
  }

  // A phone's screen in Chromium's emulation: width x height CSS pixels of
  // 3 device pixels each, a mobile viewport and a touch screen (no mouse).
  // Changing it turns the phone.
  emulatePhone(width, height) {
    if (this.engine !== "chromium") throw new Error("phone screens are emulated in Chromium only");
    return this.page.setViewport({ width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: width > height });
  }

  // The fingers on the screen after a change (type: touchStart, touchMove,
  // touchEnd or touchCancel): every one still down, [{ x, y, id }] in CSS
  // pixels of the viewport. Chromium only.
  async touches(type, points) {
    const cdp = await this.cdp();
    await cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id })) });
  }

  screenshot(path) {
    return this.page.screenshot({ path });
  }

  title() {
    return this.page.title();
  }

  async close() {
    if (!this.isTab) await this.browser.close();
  }
}
