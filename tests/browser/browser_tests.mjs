// The web build played in a real browser. Usage:
//   node browser_tests.mjs PAGE_FOLDER CASE     runs one case (exit 0 = passed):
//                                               loads, picture, crosshair,
//                                               ammunition, menu, inactive,
//                                               fullscreen, top_ten_kept,
//                                               top_ten_two_tabs,
//                                               top_ten_lock_kept
//   node browser_tests.mjs PAGE_FOLDER measure  prints load time, frame rate, tick time
//   node browser_tests.mjs --list               names the cases
import { GamePage, PICTURE_WIDTH, PICTURE_HEIGHT } from "./page_driver.mjs";

const RED = [255, 0, 0];
const BLACK = [0, 0, 0];
const SKY = [0, 255, 255];
// The panels' face (clBtnFace) and the window text colour of their labels.
const FACE = [192, 192, 192];

const same = (a, b) => a[0] === b[0] && a[1] === b[1] && a[2] === b[2];
const show = (c) => `rgb(${c.join(",")})`;

function check(ok, message) {
  if (!ok) throw new Error(message);
}

// Rows of a panel's middle that hold something other than the face colour.
async function inkRows(g, top, bottom, left = 240, right = 400) {
  const px = await g.pixels(left, top, right - left, bottom - top);
  const w = right - left;
  const rows = [];
  for (let y = 0; y < bottom - top; y++) {
    let ink = false;
    for (let x = 0; x < w && !ink; x++) ink = !same(px[y * w + x], FACE);
    rows.push(ink);
  }
  return rows;
}

// Width of the dark text of one top-ten rank line (label tops 60 + 20 x (rank - 1)
// in the panel at 220, 90).
async function rankInkWidth(g, rank) {
  const top = 90 + 60 + 20 * (rank - 1);
  const px = await g.pixels(221, top, 198, 13);
  let first = -1;
  let last = -1;
  for (let x = 0; x < 198; x++) {
    for (let y = 0; y < 13; y++) {
      const c = px[y * 198 + x];
      if (c[0] + c[1] + c[2] < 200) {
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
  }
  return first < 0 ? 0 : last - first + 1;
}

// The top-ten panel: ten text lines at tops 60, 80, ..., 240 of the panel with
// nothing but its face between them. The menu in the same place has buttons
// there, whose faces span these gaps.
async function topTenShown(g) {
  const rows = await inkRows(g, 90 + 58, 90 + 256, 222, 418);
  for (let rank = 1; rank <= 10; rank++) {
    const at = 2 + 20 * (rank - 1);
    if (!rows.slice(at, at + 13).some(Boolean)) return false;
    if (rows.slice(at + 14, at + 19).some(Boolean)) return false;
  }
  return true;
}

async function panelShown(g) {
  return same(await g.pixel(222, 92), FACE) && same(await g.pixel(417, 387), FACE);
}

// Whether the picture stays the same over a few frames: the frame tick is stopped.
async function isStopped(g) {
  const a = await g.pictureHash();
  await g.frames(6);
  return a === (await g.pictureHash());
}

// A modal dialog (message box or name prompt) is up: its caption bar starts
// with the active caption's navy, which nothing in the game's pictures has.
// A modal dialog (message box or name prompt) is up: its caption bar, a band
// at least 12 rows high that starts in navy at its left edge and runs on in
// the blues of its gradient for 40 pixels and more. The flies' wings have
// that navy too, but in far smaller patches.
async function modalShown(g) {
  return g.page.evaluate(() => {
    const w = 640, h = 480;
    const d = document.getElementById("canvas").getContext("2d").getImageData(0, 0, w, h).data;
    const at = (x, y) => (y * w + x) * 4;
    const navy = (x, y) => d[at(x, y)] === 0 && d[at(x, y) + 1] === 0 && d[at(x, y) + 2] === 128;
    const blue = (x, y) => d[at(x, y)] <= 16 && d[at(x, y) + 1] <= 132 && d[at(x, y) + 2] >= 128;
    for (let y = 30; y < h - 12; y++) {
      for (let x = 0; x < w - 40; x++) {
        if (!navy(x, y)) continue;
        let band = true;
        for (let k = 1; k < 12 && band; k++) band = navy(x, y + k);
        for (let k = 1; k < 40 && band; k++) band = blue(x + k, y);
        if (band) return true;
      }
    }
    return false;
  });
}

// The error report is up: the red disc of its icon (the game-over box's is
// yellow) in the middle of the picture, where only a fly's small red eyes
// could be otherwise.
async function errorIconShown(g) {
  const px = await g.pixels(100, 120, 440, 240);
  return px.filter((c) => same(c, RED)).length > 150;
}

// The fly nearest to the pointer in the middle of the sky (away from the
// edges, where the crosshair scrolls the backdrop), or null: a pixel of the
// black of its body, leaving out the crosshair's own black around the pointer.
async function findFly(g, pointer) {
  return g.page.evaluate(([px, py]) => {
    const left = 90, top = 40, w = 460, h = 420;
    const d = document.getElementById("canvas").getContext("2d").getImageData(left, top, w, h).data;
    let best = null;
    for (let y = 0; y < h; y += 2) {
      for (let x = 0; x < w; x += 2) {
        const i = (y * w + x) * 4;
        if (d[i] !== 0 || d[i + 1] !== 0 || d[i + 2] !== 0) continue;
        const fx = left + x, fy = top + y;
        if (Math.abs(fx - px) <= 17 && Math.abs(fy - py) <= 17) continue;
        const dist = Math.hypot(fx - px, fy - py);
        if (!best || dist < best.d) best = { x: fx, y: fy, d: dist };
      }
    }
    return best;
  }, [pointer.x, pointer.y]);
}

// Shoots flies: the crosshair follows a fly with the button held until the
// fly is gone. Returns how many were chased away or shot.
async function shootFlies(g, wanted) {
  let pointer = { x: 320, y: 240 };
  await g.moveTo(pointer.x, pointer.y);
  let done = 0;
  for (let attempt = 0; attempt < 400 && done < wanted; attempt++) {
    const fly = await findFly(g, pointer);
    if (!fly) {
      await g.frames(10);
      continue;
    }
    pointer = { x: fly.x, y: fly.y };
    await g.moveTo(pointer.x, pointer.y);
    await g.page.mouse.down();
    for (let i = 0; i < 12; i++) {
      await g.frames(1);
      const next = await findFly(g, pointer);
      if (!next || next.d > 24) break;  // shot: nothing black left under the crosshair
      pointer = { x: next.x, y: next.y };
      await g.moveTo(pointer.x, pointer.y);
    }
    await g.page.mouse.up();
    done++;
  }
  return done;
}

// Plays on without shooting until the flies' escapes end the run and the
// game-over message box is up.
async function playToGameOver(g) {
  await g.moveTo(320, 240);
  const deadline = Date.now() + 240000;
  while (Date.now() < deadline) {
    await g.frames(30);
    if (await modalShown(g)) return;
  }
  throw new Error("no game over within four minutes");
}

// Ends a run with a name: a few flies shot, so that the run enters the table,
// then play without shooting until the flies' escapes end it; the name is
// typed into the prompt and the top-ten table is shown.
async function endRunWithName(g, name) {
  await shootFlies(g, 3);
  await playToGameOver(g);
  await g.page.keyboard.press("Enter"); // "Prohrál jsi!!"
  await g.frames(5);
  check(await modalShown(g), "no name prompt after the game-over message");
  await g.type(name);
  await g.page.keyboard.press("Enter");
  await g.frames(10);
  check(await topTenShown(g), `no table after the name ${name}`);
}

// Opens the pause menu and its "Top 10" (left 20, top 104, 160 x 40 in the
// menu at 220, 90), which shows the table.
async function showTopTenFromMenu(g, when) {
  await g.moveTo(320, 300);
  await g.press("Escape");
  await g.click(220 + 100, 90 + 124);
  check(await topTenShown(g), `${when}: "Top 10" shows no table`);
}

const NAME = "Žluťoučký kůň";
// The same name as the score file stores it: one Windows-1250 byte a letter.
const NAME_1250 = [0x8e, 0x6c, 0x75, 0x9d, 0x6f, 0x75, 0xe8, 0x6b, 0xfd, 0x20, 0x6b, 0xf9, 0xf2];

async function scoreFile(g) {
  return g.page.evaluate(() => {
    try {
      return Array.from(Module.FS.readFile("HiScore.Dat"));
    } catch (e) {
      return null;
    }
  });
}

const cases = {
  // The page loads, titled "Zevlon 2", with no console error.
  async loads(g) {
    await g.frames(60);
    check(g.consoleErrors.length === 0, "console errors: " + g.consoleErrors.join(" | "));
    const title = await g.page.title();
    check(title === "Zevlon 2", `page title "${title}"`);
  },

  // The sky and the status line are on the canvas.
  async picture(g) {
    await g.moveTo(320, 300);
    await g.frames(10);
    // The status bar: black, with red text on the left and the bullet icon
    // and the ammunition on the right.
    const bar = await g.pixels(0, 0, PICTURE_WIDTH, 30);
    const black = bar.filter((c) => same(c, BLACK)).length;
    check(black > bar.length * 0.6, `status bar: only ${black} of ${bar.length} pixels black`);
    const left = await g.pixels(0, 6, 320, 13);
    check(left.some((c) => same(c, RED)), "status bar: no red text on the left");
    const right = await g.pixels(560, 6, 80, 13);
    check(right.some((c) => same(c, RED)), "status bar: no red ammunition text on the right");
    // The sky below it: mostly the backdrop's cyan.
    const sky = await g.pixels(0, 30, PICTURE_WIDTH, 450);
    const cyan = sky.filter((c) => same(c, SKY)).length;
    check(cyan > sky.length * 0.5, `sky: only ${cyan} of ${sky.length} pixels cyan`);
    // The picture at the largest whole scale that fits, re-fitted when the
    // window changes: 1400 x 1000 takes it twice, 2000 x 1500 three times,
    // 700 x 500 once.
    for (const [w, h, scale] of [
      [1400, 1000, 2],
      [2000, 1500, 3],
      [700, 500, 1],
    ]) {
      await g.page.setViewportSize({ width: w, height: h });
      await g.frames(3);
      const box = await g.page.evaluate(() => {
        const b = document.getElementById("canvas").getBoundingClientRect();
        return [b.left, b.top, b.width, b.height];
      });
      const want = [Math.floor((w - 640 * scale) / 2), Math.floor((h - 480 * scale) / 2), 640 * scale, 480 * scale];
      check(box.every((v, i) => v === want[i]), `window ${w} x ${h}: picture at ${box}, not ${want}`);
    }
  },

  // The crosshair follows the pointer, pixel for pixel.
  async crosshair(g) {
    // The crosshair's red centre dot lies under the pointer, its black tick
    // ends 13 pixels off in all four directions, its red ticks 11 pixels off.
    const marks = [
      [0, 0, RED],
      [-13, 0, BLACK],
      [13, 0, BLACK],
      [0, -13, BLACK],
      [0, 13, BLACK],
      [-11, 0, RED],
      [11, 0, RED],
      [0, -11, RED],
      [0, 11, RED],
    ];
    for (const [x, y] of [
      [320, 240],
      [150, 100],
      [497, 421],
      [201, 333],
    ]) {
      await g.moveTo(x, y);
      await g.frames(4);
      for (const [dx, dy, colour] of marks) {
        const c = await g.pixel(x + dx, y + dy);
        check(same(c, colour), `pointer at (${x}, ${y}): (${x + dx}, ${y + dy}) is ${show(c)}, not ${show(colour)}`);
      }
    }
  },

  // Holding the button lowers the ammunition.
  async ammunition(g) {
    await g.moveTo(320, 300);
    await g.frames(5);
    const ammo = () => g.pixels(540, 0, 100, 30);
    const before = await ammo();
    await g.frames(40);
    const idle = await ammo();
    check(before.every((c, i) => same(c, idle[i])), "the ammunition changed without a shot");
    await g.page.mouse.down();
    await g.frames(40);
    await g.page.mouse.up();
    await g.frames(3);
    const after = await ammo();
    check(!before.every((c, i) => same(c, after[i])), "the ammunition did not change while the button was held");
  },

  // Escape opens the menu, and "Top 10" there shows the table.
  async menu(g) {
    await g.moveTo(320, 300);
    await g.frames(5);
    check(!(await panelShown(g)), "a panel is up before Escape");
    await g.press("Escape");
    check(await panelShown(g), "Escape shows no panel");
    check(!(await topTenShown(g)), "Escape shows the top ten, not the menu");
    check(await isStopped(g), "the game still runs with the menu open");
    // "Top 10" at left 20, top 104, 160 x 40 in the menu at (220, 90).
    await g.click(220 + 100, 90 + 124);
    check(await topTenShown(g), "\"Top 10\" shows no table");
    // The table's "Pokračovat" (left 20, top 260, 160 x 30) brings the menu back.
    await g.click(220 + 100, 90 + 275);
    check((await panelShown(g)) && !(await topTenShown(g)), "the table's \"Pokračovat\" does not go back to the menu");
    // A second Escape closes the menu and play goes on.
    await g.press("Escape");
    check(!(await panelShown(g)), "a second Escape leaves the menu up");
  },

  // No ticks while the page has lost the focus or is hidden; play goes on
  // when it is back.
  async inactive(g) {
    const ticks = () => g.page.evaluate(() => Module.tickStats.count);
    const idle = async (what) => {
      await g.frames(3);
      const before = await ticks();
      await g.frames(30);
      const after = await ticks();
      check(after === before, `${what}: ${after - before} ticks in 30 frames`);
    };
    const running = async (what) => {
      const before = await ticks();
      await g.frames(30);
      const after = await ticks();
      check(after - before >= 20, `${what}: only ${after - before} ticks in 30 frames`);
    };
    await running("at the start");
    await g.page.evaluate(() => window.dispatchEvent(new FocusEvent("blur")));
    await idle("focus lost");
    await g.page.evaluate(() => window.dispatchEvent(new FocusEvent("focus")));
    await running("focus back");
    // A hidden tab: the browser says so through the page's visibility.
    const visibility = (state) =>
      g.page.evaluate((v) => {
        Object.defineProperty(document, "visibilityState", { value: v, configurable: true });
        Object.defineProperty(document, "hidden", { value: v === "hidden", configurable: true });
        document.dispatchEvent(new Event("visibilitychange"));
      }, state);
    await visibility("hidden");
    await idle("page hidden");
    await visibility("visible");
    await running("page shown again");
  },

  // The full-screen button fills the screen with the page, the picture still
  // at a whole scale; leaving full screen by the browser's own Escape opens
  // the pause menu all the same.
  async fullscreen(g) {
    await g.moveTo(320, 300);
    await g.frames(5);
    await g.page.click("#fullscreen");
    await g.page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5000 });
    await g.frames(5);
    const box = await g.page.evaluate(() => document.getElementById("canvas").getBoundingClientRect().width);
    check(box % 640 === 0, `full screen: picture ${box} pixels wide`);
    check(!(await panelShown(g)), "a panel is up before leaving full screen");
    await g.page.evaluate(() => document.exitFullscreen());
    await g.page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 5000 });
    await g.frames(5);
    check(await panelShown(g), "leaving full screen without the button did not open the menu");
    check(!(await topTenShown(g)), "the top ten, not the menu");
  },

  // A run played to game over takes a Czech name, and a reload keeps it.
  async top_ten_kept(g) {
    await endRunWithName(g, NAME);
    const wide = await rankInkWidth(g, 1);
    const bare = await rankInkWidth(g, 2);
    check(wide > bare + 40, `rank 1 line ${wide} px wide, rank 2 ${bare} px: no name`);

    const expect = (bytes, when) => {
      check(bytes && bytes.length === 250, `${when}: score file of ${bytes ? bytes.length : "no"} bytes`);
      const kills = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (bytes[3] << 24);
      check(kills > 0, `${when}: rank 1 has no kills (no fly was shot, so the run did not enter the table)`);
      check(bytes[9] === NAME_1250.length, `${when}: name length ${bytes[9]}`);
      const name = bytes.slice(10, 10 + NAME_1250.length);
      check(
        name.every((b, i) => b === NAME_1250[i]),
        `${when}: name bytes ${name.map((b) => b.toString(16)).join(" ")}`,
      );
    };
    expect(await scoreFile(g), "after the save");

    await g.load(true);
    expect(await scoreFile(g), "after the reload");
    await showTopTenFromMenu(g, "after the reload");
    const kept = await rankInkWidth(g, 1);
    check(kept === wide, `after the reload rank 1 is ${kept} px wide, was ${wide}`);
    check(g.consoleErrors.length === 0, "console errors: " + g.consoleErrors.join(" | "));
  },

  // Two tabs of one browser, both started before either run ends, each ending
  // a run with its own name: the second tab's table shows both entries, the
  // stored table holds both, each once, and a reload shows them again.
  async top_ten_two_tabs(g) {
    const b = await g.newTab();
    // B waits paused while A plays.
    await b.moveTo(320, 300);
    await b.press("Escape");
    check(await panelShown(b), "the second tab shows no menu after Escape");
    // The player switches to the tab played: the browser hands input and
    // frames to the tab in front first.
    await g.page.bringToFront();
    await endRunWithName(g, "Alfa");
    await b.page.bringToFront();
    await b.press("Escape");
    check(!(await panelShown(b)), "the second tab's menu stays up after Escape");
    await endRunWithName(b, "Beta");
    const bare = await rankInkWidth(b, 3);
    for (const rank of [1, 2]) {
      const wide = await rankInkWidth(b, rank);
      check(wide > bare + 20, `the second tab's rank ${rank} line is ${wide} px wide, rank 3 ${bare} px: no name`);
    }

    const expectBoth = (bytes, when) => {
      check(bytes && bytes.length === 250, `${when}: score file of ${bytes ? bytes.length : "no"} bytes`);
      const kills = (at) => bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (bytes[at + 3] << 24);
      const name = (at) => String.fromCharCode(...bytes.slice(at + 10, at + 10 + bytes[at + 9]));
      const ranks = `${name(0)} (${kills(0)} kills), ${name(25)} (${kills(25)} kills)`;
      check([name(0), name(25)].sort().join() === "Alfa,Beta", `${when}: ranks 1 and 2 are ${ranks}`);
      check(kills(0) >= kills(25), `${when}: ranks out of order: ${ranks}`);
      check(kills(0) !== kills(25) || name(0) === "Alfa", `${when}: as many kills, the earlier entry below: ${ranks}`);
      check(bytes.slice(50).every((v) => v === 0), `${when}: more than the two entries`);
    };
    expectBoth(await scoreFile(b), "after the second save");

    await b.load(true);
    expectBoth(await scoreFile(b), "after a reload");
    await showTopTenFromMenu(b, "after a reload");
    for (const rank of [1, 2]) {
      check((await rankInkWidth(b, rank)) > bare + 20, `after the reload rank ${rank} shows no name`);
    }
    const errors = g.consoleErrors.concat(b.consoleErrors);
    check(errors.length === 0, "console errors: " + errors.join(" | "));
  },

  // A tab that keeps the page's score lock and never lets go (a frozen one)
  // does not hang the others: about two seconds after the name the save fails
  // with the error report, nothing is stored and no table is shown.
  async top_ten_lock_kept(g) {
    const frozen = await g.newTab();
    await frozen.page.evaluate(
      () =>
        new Promise((held) =>
          navigator.locks.request("zevlon2-scores", () => {
            held();
            return new Promise(() => {});
          }),
        ),
    );
    await g.page.bringToFront();
    await shootFlies(g, 3);
    await playToGameOver(g);
    await g.page.keyboard.press("Enter"); // "Prohrál jsi!!"
    await g.frames(5);
    await g.type("Zamčeno");
    await g.page.keyboard.press("Enter");
    const deadline = Date.now() + 30000;
    while (!((await modalShown(g)) && (await errorIconShown(g)))) {
      check(Date.now() < deadline, "no error report within 30 s of the name");
      await g.frames(10);
    }
    check((await scoreFile(g)) === null, "the table was written without the lock");
    await g.page.keyboard.press("Enter");
    await g.frames(5);
    check(!(await modalShown(g)), "the error report stays up after Enter");
    check(!(await topTenShown(g)), "the table is shown after a failed save");
    // The error report also goes to the console, with the error's text.
    const reported = g.consoleErrors.join(" | ");
    check(reported === "Zevlon 2: File locked by another program.", "console errors: " + reported);
  },
};

async function measure(g) {
  const loadToFirstFrame = g.firstFrameMs;
  await g.moveTo(320, 240);
  await g.frames(30);
  const start = await g.page.evaluate(() => ({ t: performance.now(), ...Module.tickStats }));
  await g.page.waitForTimeout(5000);
  const end = await g.page.evaluate(() => ({ t: performance.now(), ...Module.tickStats }));
  const ticks = end.count - start.count;
  const seconds = (end.t - start.t) / 1000;
  const transfer = await g.page.evaluate(() =>
    performance
      .getEntriesByType("resource")
      .filter((e) => /zevlon2\.(js|wasm)$/.test(e.name))
      .map((e) => ({ name: e.name.replace(/.*\//, ""), bytes: e.transferSize })),
  );
  console.log(
    JSON.stringify(
      {
        loadToFirstFrameMs: Math.round(loadToFirstFrame),
        framesPerSecond: +(ticks / seconds).toFixed(1),
        tickMsMean: +((end.totalMs - start.totalMs) / ticks).toFixed(3),
        tickMsMax: +end.maxMs.toFixed(3),
        transfer,
      },
      null,
      1,
    ),
  );
}

async function main() {
  const [folder, name] = process.argv.slice(2);
  if (folder === "--list") {
    for (const n of Object.keys(cases)) console.log(n);
    return 0;
  }
  const run = name === "measure" ? measure : cases[name];
  if (!folder || !run) {
    console.error("usage: browser_tests.mjs PAGE_FOLDER CASE|measure; cases:\n  " + Object.keys(cases).join("\n  "));
    return 2;
  }
  const g = await GamePage.open(folder);
  try {
    await run(g);
  } catch (e) {
    const shot = `browser-failure-${name.replace(/\W+/g, "-")}.png`;
    await g.page.screenshot({ path: shot }).catch(() => {});
    console.error(`FAILED: ${name}: ${e.message} (screenshot ${shot})`);
    return 1;
  } finally {
    await g.close();
  }
  console.log(`passed: ${name}`);
  return 0;
}

process.exit(await main());
