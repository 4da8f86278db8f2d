// The web build played in a real browser. Usage:
//   node browser_tests.mjs PAGE_FOLDER ENGINE CASE     runs one case (exit 0 = passed)
//   node browser_tests.mjs PAGE_FOLDER ENGINE measure  prints load time, frame rate, tick time
//   node browser_tests.mjs --list                      names the cases
// ENGINE is chromium, firefox or webkit. The zip case reads the zip named by
// ZEVLON_WEB_ZIP. ZEVLON_BROWSER_SHOTS=folder keeps a screenshot of each
// moment worth looking at.
import { spawnSync } from "node:child_process";
import { cpSync, existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { brotliCompressSync, gzipSync } from "node:zlib";
import { ENGINES, GamePage, PHONE_LANDSCAPE, PHONE_PORTRAIT, PICTURE_HEIGHT, PICTURE_WIDTH } from "./page_driver.mjs";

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

// Waits for test() to come true: a busy machine may take a while to show what
// a key or a click did. Throws what after the deadline.
async function eventually(what, test, ms = 30000) {
  const deadline = Date.now() + ms;
  while (!(await test())) {
    if (Date.now() > deadline) throw new Error(what);
    await new Promise((r) => setTimeout(r, 100));
  }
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

// A modal dialog (message box or name prompt) is up: its caption bar, a band
// at least 12 rows high that starts in navy at its left edge and runs on in
// the blues of its gradient for 40 pixels and more. The flies' wings have
// that navy too, but in far smaller patches.
async function modalShown(g) {
  return g.evaluate(() => {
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

// The flies on the picture and how they move: the black of their bodies,
// seen in two of the game's frames some ticks apart, in the page itself (no
// round trip to the driver between), leaving out the crosshair's own black
// around the pointer. Each: { x, y, vx } in picture pixels and pixels per
// millisecond (flies keep their row, at 0.1 to 0.2 pixels per millisecond in
// the first level), and t, the page's clock at x. Each look is taken in a
// frame callback after the game's own, so it sees that frame's tick.
function flyTracks(g, pointer) {
  return g.evaluate(
    ([px, py]) =>
      new Promise((resolve) => {
        const left = 40, top = 34, w = 560, h = 440;
        const canvas = document.getElementById("canvas").getContext("2d");
        // (The first frame may show before the ticks start: the start-up's
        // last step, reading the top ten, may still be waiting.)
        const ticks = () => (Module.tickStats ? Module.tickStats.count : 0);
        const look = () => {
          const d = canvas.getImageData(left, top, w, h).data;
          const found = [];
          for (let y = 0; y < h; y += 2) {
            for (let x = 0; x < w; x += 2) {
              const i = (y * w + x) * 4;
              if (d[i] !== 0 || d[i + 1] !== 0 || d[i + 2] !== 0) continue;
              const fx = left + x, fy = top + y;
              if (Math.abs(fx - px) <= 17 && Math.abs(fy - py) <= 17) continue;
              const near = found.find((f) => Math.abs(f.x - fx) < 24 && Math.abs(f.y - fy) < 24);
              if (!near) found.push({ x: fx, y: fy });
            }
          }
          return { found, t: performance.now(), tick: ticks() };
        };
        let first = null;
        const step = () => {
          if (!first) first = look();
          const now = performance.now();
          // Two ticks later at least, and far enough for a fly to move.
          if (ticks() < first.tick + 2 || now - first.t < 120) return requestAnimationFrame(step);
          const second = look();
          const dt = second.t - first.t;
          const tracks = [];
          for (const b of second.found) {
            const a = first.found.find((f) => {
              const dx = Math.abs(b.x - f.x);
              return Math.abs(f.y - b.y) <= 4 && dx >= 0.05 * dt && dx <= 0.3 * dt + 10;
            });
            if (a) tracks.push({ x: b.x, y: b.y, vx: (b.x - a.x) / dt, t: second.t });
          }
          resolve(tracks);
        };
        requestAnimationFrame(step);
      }),
    [pointer.x, pointer.y],
  );
}

// Follows a fly frame by frame in the page while the crosshair waits for it
// at pointer with the button held, for at most ms: "shot" when it vanishes
// at the crosshair (last seen close before it, not seen again beyond it),
// "passed" when it comes out beyond the crosshair or leaves the picture,
// "lost" when it could not be followed up to the crosshair.
function watchFly(g, track, pointer, ms) {
  return g.evaluate(
    ([f, p, ms]) =>
      new Promise((resolve) => {
        const canvas = document.getElementById("canvas").getContext("2d");
        const dir = Math.sign(f.vx);
        const end = performance.now() + ms;
        let x = f.x, t = f.t, misses = 0;
        // The black of a body on the fly's row nearest to cx, leaving out the
        // crosshair's own black ticks.
        const bodyNear = (cx) => {
          const left = Math.max(0, Math.round(cx) - 30), w = 60;
          const d = canvas.getImageData(left, Math.max(30, f.y - 6), w, 12).data;
          let best = null;
          for (let i = 0; i < d.length; i += 4) {
            if (d[i] !== 0 || d[i + 1] !== 0 || d[i + 2] !== 0) continue;
            const bx = left + ((i / 4) % w);
            if (Math.abs(bx - p.x) <= 17) continue;
            if (best === null || Math.abs(bx - cx) < Math.abs(best - cx)) best = bx;
          }
          return best;
        };
        const step = () => {
          const now = performance.now();
          const expected = x + f.vx * (now - t);
          const seen = bodyNear(expected);
          if (seen !== null) {
            x = seen;
            t = now;
            misses = 0;
          } else {
            misses++;
          }
          const beyond = ((seen ?? expected) - p.x) * dir;
          if (seen !== null && beyond > 40) return resolve("passed");
          if (expected < 10 || expected > 630) return resolve("passed");
          if (seen === null && beyond > 25 && misses >= 4) return resolve((p.x - x) * dir <= 60 ? "shot" : "lost");
          if (now > end) return resolve("lost");
          requestAnimationFrame(step);
        };
        requestAnimationFrame(step);
      }),
    [track, pointer, ms],
  );
}

// Shoots a fly from ambush, as the desktop tests do: the crosshair waits on
// a fly's row ahead of it, between the edges where it would scroll the sky,
// with the button held until the fly has come by. Which flies come when is
// the game's own chance, and on a busy machine two of them may escape before
// one is shot: the run is then over, and a reload starts a new one.
async function shootAFly(g) {
  for (let run = 1; ; run++) {
    if (await huntUntilShot(g)) return;
    check(run < 3 && (await modalShown(g)), "no fly shot in two minutes");
    await g.reload();
  }
}

// Hunts until a fly is shot (true), or until the run is over or two minutes
// have gone by (false).
async function huntUntilShot(g) {
  const home = { x: 320, y: 240 };
  await g.moveTo(home.x, home.y);
  const deadline = Date.now() + 120000;
  while (Date.now() < deadline) {
    if (await modalShown(g)) return false;
    const tracks = await flyTracks(g, home);
    // Ahead of the fly by time for the pointer to get there on a busy machine.
    const plans = tracks
      .filter((f) => f.y >= 40 && f.y <= 440 && Math.abs(f.vx) >= 0.05)
      .map((f) => {
        const dir = Math.sign(f.vx);
        const x = Math.round(Math.min(500, Math.max(140, f.x + dir * (80 + Math.abs(f.vx) * 600))));
        return { f, x, ahead: (x - f.x) * dir };
      })
      .filter((p) => p.ahead >= 60);
    if (plans.length === 0) {
      await g.frames(10);
      continue;
    }
    const { f, x, ahead } = plans[0];
    const pointer = { x, y: f.y };
    await g.moveTo(pointer.x, pointer.y);
    await g.mouseDown();
    const outcome = await watchFly(g, f, pointer, (ahead + 80) / Math.abs(f.vx) + 3000);
    await g.mouseUp();
    if (outcome === "shot") return true;
    await g.moveTo(home.x, home.y);
  }
  return false;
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

// Ends a run with a name: a fly shot, so that the run enters the table,
// then play without shooting until the flies' escapes end it; the name is
// typed into the prompt and the top-ten table is shown, no error box.
async function endRunWithName(g, name) {
  await shootAFly(g);
  await playToGameOver(g);
  await g.press("Enter"); // "Prohrál jsi!!"
  await eventually("no name prompt after the game-over message", () => modalShown(g));
  await g.type(name);
  // Off the table's lines, where a hint would come up over them.
  await g.moveTo(600, 460);
  await g.press("Enter");
  await eventually(`no table after the name ${name}`, () => topTenShown(g));
  check(!(await modalShown(g)), `a message box after the name ${name}`);
}

// Rank 1's line carries a name: it is far wider than rank 2's. Returns its width.
async function checkRankOneNamed(g) {
  const wide = await rankInkWidth(g, 1);
  const bare = await rankInkWidth(g, 2);
  check(wide > bare + 40, `rank 1 line ${wide} px wide, rank 2 ${bare} px: no name`);
  return wide;
}

// Opens the pause menu and its "Top 10" (left 20, top 104, 160 x 40 in the
// menu at 220, 90), which shows the table.
async function showTopTenFromMenu(g, when) {
  await g.moveTo(320, 300);
  await g.press("Escape");
  await g.click(220 + 100, 90 + 124);
  await g.moveTo(600, 460); // off the table's lines, where a hint would come up over them
  await eventually(`${when}: "Top 10" shows no table`, () => topTenShown(g));
}

const NAME = "Žluťoučký kůň";
// The same name as the score file stores it: one Windows-1250 byte a letter.
const NAME_1250 = [0x8e, 0x6c, 0x75, 0x9d, 0x6f, 0x75, 0xe8, 0x6b, 0xfd, 0x20, 0x6b, 0xf9, 0xf2];

// The page reads the browser's storage as the game starts, and may show its
// first frame before that read is done.
function storageRead(g) {
  return g.waitFor(() => window.Module && Module.scoresRead, null, "the browser's storage read");
}

async function scoreFile(g) {
  await storageRead(g);
  return g.evaluate(() => {
    const bytes = Module.scoreStore.files.get("HiScore.Dat");
    return bytes ? Array.from(bytes) : null;
  });
}

// The score file's record in the browser's storage, as every version of the
// page has kept it (the database "/zevlon2", its store "FILE_DATA", the key
// the file's path): {timestamp, mode, contents}, contents as an array; null
// where there is none.
function storedRecord(g) {
  return g.evaluate(() => new Promise((resolve, reject) => {
    const opening = indexedDB.open("/zevlon2");
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const db = opening.result;
      const get = db.transaction(["FILE_DATA"]).objectStore("FILE_DATA").get("/zevlon2/HiScore.Dat");
      get.onerror = () => reject(get.error);
      get.onsuccess = () => {
        const r = get.result;
        db.close();
        resolve(r ? { timestamp: r.timestamp instanceof Date, mode: r.mode, contents: Array.from(r.contents) } : null);
      };
    };
  }));
}

// Stores bytes as the score file's record, as earlier pages stored it.
function storeRecord(g, bytes) {
  return g.evaluate((bytes) => new Promise((resolve, reject) => {
    const opening = indexedDB.open("/zevlon2");
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const db = opening.result;
      const put = db.transaction(["FILE_DATA"], "readwrite");
      put.objectStore("FILE_DATA").put({ timestamp: new Date(), mode: 0o100666, contents: new Uint8Array(bytes) }, "/zevlon2/HiScore.Dat");
      put.oncomplete = () => { db.close(); resolve(); };
      put.onabort = () => reject(put.error);
    };
  }), bytes);
}

// The sky and the status line are on the canvas: the status bar black, with
// red text on the left and the ammunition on the right, the sky below it
// mostly the backdrop's cyan.
async function checkPicture(g, when) {
  const bar = await g.pixels(0, 0, PICTURE_WIDTH, 30);
  const black = bar.filter((c) => same(c, BLACK)).length;
  check(black > bar.length * 0.6, `${when}: status bar: only ${black} of ${bar.length} pixels black`);
  const left = await g.pixels(0, 6, 320, 13);
  check(left.some((c) => same(c, RED)), `${when}: status bar: no red text on the left`);
  const right = await g.pixels(560, 6, 80, 13);
  check(right.some((c) => same(c, RED)), `${when}: status bar: no red ammunition text on the right`);
  const sky = await g.pixels(0, 30, PICTURE_WIDTH, 450);
  const cyan = sky.filter((c) => same(c, SKY)).length;
  check(cyan > sky.length * 0.5, `${when}: sky: only ${cyan} of ${sky.length} pixels cyan`);
}

// The ammunition count's corner of the status line.
const ammunition = (g) => g.pixels(540, 0, 100, 30);

// The size a picture of the page loads at ("192x192"), or "none".
function pictureSize(g, src) {
  return g.evaluate(
    (src) =>
      new Promise((resolve) => {
        const i = new Image();
        i.onload = () => resolve(`${i.naturalWidth}x${i.naturalHeight}`);
        i.onerror = () => resolve("none");
        i.src = src;
      }),
    src,
  );
}

// The text of an element of the game's page, or null while it is hidden.
function shown(g, id) {
  return g.evaluate((id) => {
    const e = document.getElementById(id);
    return e && !e.hidden && getComputedStyle(e).display !== "none" ? e.textContent : null;
  }, id);
}

// The invitation over the picture while the page is inactive.
const INVITATION = "Klikni a hraj";
// The line beside the picture where the browser keeps no scores.
const NOT_KEPT = "Nejlepší výsledky se v tomto prohlížeči neukládají.";

// Frame ticks in 30 of the browser's frames.
async function ticksIn30Frames(g) {
  const before = await g.ticks();
  await g.frames(30);
  return (await g.ticks()) - before;
}

// The game ticks on: ten more ticks come, however slowly a busy machine
// lets them.
async function checkRunning(g, what) {
  const before = await g.ticks();
  await eventually(`${what}: the game does not run`, async () => (await g.ticks()) >= before + 10);
}

// Where the engine shows the console, the line that says why no storage is
// kept names the cause (a DOMException's name, or that there is no
// IndexedDB), not a failure of the game's own code.
function checkCauseNamed(g, pattern) {
  const text = g.consoleText();
  if (text === null) return;
  const line = text.split("\n").find((l) => l.includes("keeps no storage"));
  check(line, "the console does not say that no storage is kept:\n" + text);
  check(pattern.test(line) && !/undefined|Cannot read/.test(line), "the console hides the cause: " + line);
}

// Keeps a screenshot where ZEVLON_BROWSER_SHOTS asks for them.
async function keepShot(g, name) {
  const folder = process.env.ZEVLON_BROWSER_SHOTS;
  if (folder) await g.screenshot(join(folder, `${g.engine}-${g.caseName}-${name}.png`));
}

// The score file holds the run's name at rank 1.
function checkScoreFile(bytes, when) {
  check(bytes && bytes.length === 250, `${when}: score file of ${bytes ? bytes.length : "no"} bytes`);
  const kills = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (bytes[3] << 24);
  check(kills > 0, `${when}: rank 1 has no kills (no fly was shot, so the run did not enter the table)`);
  check(bytes[9] === NAME_1250.length, `${when}: name length ${bytes[9]}`);
  const name = bytes.slice(10, 10 + NAME_1250.length);
  check(
    name.every((b, i) => b === NAME_1250[i]),
    `${when}: name bytes ${name.map((b) => b.toString(16)).join(" ")}`,
  );
}

// The crosshair lies at (x, y), or up to two pixels off it (the browser
// hands a finger's place to the game in whole CSS pixels, a pixel and a half
// of the picture on this phone, cutting the fraction off): its ticks, black
// ends 13 pixels off the centre and red 11 off, in all four directions.
// (While it fires, a smoke puff covers the centre.)
async function crosshairAt(g, x, y) {
  const px = await g.pixels(x - 15, y - 15, 31, 31);
  const at = (cx, cy, dx, dy) => px[(cy + dy + 15) * 31 + cx + dx + 15];
  const centredAt = (cx, cy) =>
    [[1, 0], [-1, 0], [0, 1], [0, -1]].every(
      ([dx, dy]) => same(at(cx, cy, 13 * dx, 13 * dy), BLACK) && same(at(cx, cy, 11 * dx, 11 * dy), RED),
    );
  for (let cy = -2; cy <= 2; cy++) for (let cx = -2; cx <= 2; cx++) if (centredAt(cx, cy)) return true;
  return false;
}

// The page on a phone: the viewport and its zoom, how wide the page lays
// out, and where the picture, the buttons and the hint lie (null: hidden).
function phoneLayout(g) {
  return g.evaluate(() => {
    const box = (id) => {
      const e = document.getElementById(id);
      if (e.hidden || getComputedStyle(e).display === "none") return null;
      const b = e.getBoundingClientRect();
      return { left: b.left, top: b.top, right: b.right, bottom: b.bottom, width: b.width, height: b.height, text: e.textContent };
    };
    return {
      width: window.innerWidth,
      height: window.innerHeight,
      zoom: window.visualViewport.scale,
      pageWidth: document.documentElement.scrollWidth,
      picture: box("canvas"),
      pause: box("pause"),
      fullscreen: box("fullscreen"),
      turn: box("turn"),
    };
  });
}

const TURN_HINT = "Otoč zařízení na šířku.";

// The whole picture on the screen, at zoom 1, the page no wider than the
// screen; the pause button large enough for a finger and off the picture's
// status line. Upright the picture takes the screen's width and a line
// below it suggests turning the phone; turned, the picture fills three
// quarters of the height at least.
function checkPhoneLayout(l, what) {
  const p = l.picture;
  check(l.zoom === 1, `${what}: zoom ${l.zoom}`);
  check(l.pageWidth <= l.width, `${what}: the page lays out ${l.pageWidth} px wide on a screen of ${l.width}`);
  check(p.left >= 0 && p.top >= 0 && p.right <= l.width + 0.01 && p.bottom <= l.height + 0.01,
    `${what}: picture at ${p.left},${p.top} - ${p.right},${p.bottom} on a screen of ${l.width} x ${l.height}`);
  check(Math.abs(p.width / p.height - 4 / 3) < 0.01, `${what}: picture ${p.width} x ${p.height}`);
  const b = l.pause;
  check(b && b.width >= 44 && b.height >= 44, `${what}: pause button ${b ? `${b.width} x ${b.height}` : "missing"}`);
  const statusBottom = p.top + (30 * p.height) / PICTURE_HEIGHT;
  const onStatus = b.right > p.left && b.left < p.right && b.bottom > p.top && b.top < statusBottom;
  check(!onStatus, `${what}: the pause button lies on the status line`);
  if (l.height > l.width) {
    check(p.width >= l.width - 1, `${what}: picture ${p.width} px wide on a screen of ${l.width}`);
    check(l.turn && l.turn.text === TURN_HINT && l.turn.top >= p.bottom, `${what}: no hint to turn the phone below the picture`);
  } else {
    check(p.height >= 0.75 * l.height, `${what}: picture ${p.height} px high on a screen of ${l.height}`);
    check(!l.turn, `${what}: the hint to turn the phone shows`);
  }
}

// Two fingers pinch open, then one taps twice, at a point of the screen
// (CSS pixels): the page must not zoom.
async function pinchAndDoubleTap(g, x, y, what) {
  const cdp = await g.browser.cdp();
  await cdp.send("Input.synthesizePinchGesture", { x, y, scaleFactor: 2.5, relativeSpeed: 800, gestureSourceType: "touch" });
  for (let i = 0; i < 2; i++) {
    await g.browser.touches("touchStart", [{ x, y, id: 0 }]);
    await g.browser.touches("touchEnd", []);
  }
  await g.frames(20);
  const zoom = await g.evaluate(() => window.visualViewport.scale);
  check(zoom === 1, `${what}: a pinch and a double tap at ${x},${y} zoom the page to ${zoom}`);
}

// How far the backdrop's clouds have moved left between two looks at the
// rows that cross them: the shift that lays most of the first look's white
// onto the second's.
// The upper sky (picture rows 20-259, above the lower sky's dotted rows,
// whose pattern repeats every few pixels): each pixel's colour, 0 where it is
// the plain sky. The sun and the clouds are what is left.
const SKY_TOP = 20, SKY_ROWS = 240;
function skyFeatures(g) {
  return g.evaluate(([top, rows]) => {
    const d = document.getElementById("canvas").getContext("2d").getImageData(0, top, 640, rows).data;
    const colours = [];
    for (let i = 0; i < d.length; i += 4) {
      const c = (d[i] << 16) | (d[i + 1] << 8) | d[i + 2];
      colours.push(c === 0x00ffff ? 0 : c);
    }
    return colours;
  }, [SKY_TOP, SKY_ROWS]);
}
// How far the sky moved left between two looks: the shift (0-480 pixels,
// as far as the backdrop goes) under which most of the sun's and the clouds'
// pixels meet again. A large scroll carries some of them out of sight, so
// what is compared is what both looks still hold.
function skyShift(before, after) {
  let best = 0, bestScore = -1;
  for (let s = 0; s <= 480; s++) {
    let score = 0;
    for (let y = 0; y < SKY_ROWS; y += 2)
      for (let x = 0; x + s < 640; x++) {
        const c = after[y * 640 + x];
        if (c !== 0 && c === before[y * 640 + x + s]) score++;
      }
    if (score > bestScore) {
      best = s;
      bestScore = score;
    }
  }
  return best;
}

// The service worker has kept the page's files and serves the page.
async function waitForServiceWorker(g) {
  await g.waitFor(
    () => navigator.serviceWorker && navigator.serviceWorker.controller !== null,
    null,
    "the service worker in charge of the page",
  );
}

// The build's stamp in the served service worker.
function servedBuild(g) {
  return g.evaluate(async () => (await (await fetch("sw.js", { cache: "no-store" })).text()).match(/const BUILD = "(\w+)"/)[1]);
}

// The game inside a portal's frame: before a click it shows its first frame,
// dimmed under an invitation, and no tick runs; one click into the frame
// starts play without firing, the pointer moves the crosshair and keys reach
// the game. The full-screen button is there exactly where the frame allows
// full screen, and the line about scores exactly where the browser keeps none.
async function playEmbedded(g, { fullscreen, scoresKept }) {
  await g.frames(30);
  await keepShot(g, "before-click");
  // WebKit's driver can look into a frame of another origin only by putting
  // the focus into it, which starts the game as a click would.
  const untouched = !g.browser.lookFocusedFrame;
  if (untouched) {
    check((await g.ticks()) === 0, "the game ticks before a click into its frame");
    check((await shown(g, "invite")) === INVITATION, "no invitation over the picture before a click");
  } else {
    console.log("note: the driver focused the frame to look into it; what shows before a click is not seen here");
  }
  await checkPicture(g, "before a click");
  const allowed = await g.evaluate(() => document.fullscreenEnabled);
  check(allowed === fullscreen, `full screen ${allowed ? "allowed" : "refused"} in the frame`);
  check(((await shown(g, "fullscreen")) !== null) === fullscreen, `full-screen button ${fullscreen ? "missing" : "shown"}`);
  await storageRead(g);
  const kept = await g.evaluate(() => Module.scoresKept);
  console.log(`the browser ${kept ? "keeps" : "keeps no"} scores for the game in this frame`);
  if (scoresKept !== undefined) check(kept === scoresKept, `scores ${kept ? "kept" : "not kept"} in the frame`);
  check(((await shown(g, "not-kept")) === NOT_KEPT) === !kept, `the line about scores does not match (kept: ${kept})`);
  if (!kept) checkCauseNamed(g, /\(\w+Error: /);
  const still = await ammunition(g);

  await g.click(320, 300);
  await checkRunning(g, "after a click into the frame");
  check((await shown(g, "invite")) === null, "the invitation stays after a click");
  const after = await ammunition(g);
  if (untouched) check(still.every((c, i) => same(c, after[i])), "the click into the frame fired a shot");
  await g.moveTo(201, 333);
  await eventually("the crosshair does not follow the pointer in the frame", async () =>
    same(await g.pixel(201, 333), RED),
  );
  await keepShot(g, "playing");
  await g.press("Escape");
  await eventually("Escape in the frame shows no menu", () => panelShown(g));
  await g.press("Escape");
  await eventually("a second Escape in the frame leaves the menu up", async () => !(await panelShown(g)));

  if (fullscreen) {
    // The button, beside the picture or on it in a frame of its size, leaves
    // the ammunition count (the last 60 picture pixels of the status bar) free.
    const clear = await g.evaluate(() => {
      const b = document.getElementById("fullscreen").getBoundingClientRect();
      const c = document.getElementById("canvas").getBoundingClientRect();
      const count = { left: c.left + (580 * c.width) / 640, right: c.right, top: c.top, bottom: c.top + (30 * c.height) / 480 };
      return b.right <= count.left || b.left >= count.right || b.bottom <= count.top || b.top >= count.bottom;
    });
    check(clear, "the full-screen button covers the ammunition count");
    await g.clickElement("#fullscreen");
    await g.waitFor(() => document.fullscreenElement !== null, null, "full screen from the frame", 10000);
    await g.evaluate(() => document.exitFullscreen());
    await g.waitFor(() => document.fullscreenElement === null, null, "full screen left", 10000);
  }
}

const cases = {
  // The page loads, titled "Zevlon 2", with no console error (where the
  // engine shows its console; elsewhere the page shows no failure), with its
  // description, theme colour and the game's icon.
  async loads(g) {
    await g.frames(60);
    const errors = g.consoleErrors();
    if (errors) check(errors.length === 0, "console errors: " + errors.join(" | "));
    check((await g.evaluate(() => document.getElementById("message").textContent)) === "", "the page shows a message");
    const title = await g.title();
    check(title === "Zevlon 2", `page title "${title}"`);
    const meta = await g.evaluate(() => ({
      description: document.querySelector('meta[name="description"]').content,
      english: document.querySelector('meta[name="description"][lang="en"]')?.content ?? "",
      theme: document.querySelector('meta[name="theme-color"]').content,
      icons: Array.from(document.querySelectorAll('link[rel="icon"]')).map((l) => [l.sizes.value, l.href]),
    }));
    check(/mouchy/.test(meta.description) && meta.description.length >= 70, `description "${meta.description}"`);
    check(/flies/.test(meta.english) && meta.english.length >= 70, `English description "${meta.english}"`);
    check(meta.theme === "#000000", `theme colour ${meta.theme}`);
    // Each icon is a picture of the size it claims, with the game's colours.
    for (const [sizes, href] of meta.icons) {
      const size = await pictureSize(g, href);
      check(size === sizes, `icon of ${sizes}: loads as ${size}`);
    }
    check(meta.icons.length === 2, `${meta.icons.length} icons`);
    check((await shown(g, "not-kept")) === null, "the line about scores shows although the browser keeps them");
    check((await shown(g, "fullscreen")) !== null, "no full-screen button");
  },

  // The sky and the status line are on the canvas, at the largest whole
  // scale that fits the window.
  async picture(g) {
    await g.moveTo(320, 300);
    await g.frames(10);
    await checkPicture(g, "playing");
    // 1400 x 1000 takes it twice, 2000 x 1500 three times, 700 x 500 once.
    for (const [w, h, scale] of [
      [1400, 1000, 2],
      [2000, 1500, 3],
      [700, 500, 1],
    ]) {
      await g.setViewport(w, h);
      await g.frames(3);
      const box = await g.evaluate(() => {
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
      await eventually(`pointer at (${x}, ${y}): no crosshair's centre there`, async () =>
        same(await g.pixel(x, y), RED),
      );
      await g.frames(2);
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
    const before = await ammunition(g);
    await g.frames(40);
    const idle = await ammunition(g);
    check(before.every((c, i) => same(c, idle[i])), "the ammunition changed without a shot");
    await g.mouseDown();
    await eventually("the ammunition did not change while the button was held", async () => {
      const held = await ammunition(g);
      return !before.every((c, i) => same(c, held[i]));
    });
    await g.mouseUp();
  },

  // Escape opens the menu, and "Top 10" there shows the table.
  async menu(g) {
    await g.moveTo(320, 300);
    await g.frames(5);
    check(!(await panelShown(g)), "a panel is up before Escape");
    await g.press("Escape");
    await eventually("Escape shows no panel", () => panelShown(g));
    check(!(await topTenShown(g)), "Escape shows the top ten, not the menu");
    check(await isStopped(g), "the game still runs with the menu open");
    // "Top 10" at left 20, top 104, 160 x 40 in the menu at (220, 90).
    await g.click(220 + 100, 90 + 124);
    await eventually('"Top 10" shows no table', () => topTenShown(g));
    // The table's "Pokračovat" (left 20, top 260, 160 x 30) brings the menu back.
    await g.click(220 + 100, 90 + 275);
    await eventually(
      'the table\'s "Pokračovat" does not go back to the menu',
      async () => (await panelShown(g)) && !(await topTenShown(g)),
    );
    // A second Escape closes the menu and play goes on.
    await g.press("Escape");
    await eventually("a second Escape leaves the menu up", async () => !(await panelShown(g)));
  },

  // No ticks while the page has lost the focus or is hidden, and the picture
  // invites a click; play goes on when the page is back.
  async inactive(g) {
    const idle = async (what) => {
      await g.frames(3);
      const ticks = await ticksIn30Frames(g);
      check(ticks === 0, `${what}: ${ticks} ticks in 30 frames`);
      check((await shown(g, "invite")) === INVITATION, `${what}: no invitation over the picture`);
    };
    const running = async (what) => {
      await checkRunning(g, what);
      check((await shown(g, "invite")) === null, `${what}: the invitation is over the picture`);
    };
    await running("at the start");
    await g.evaluate(() => window.dispatchEvent(new FocusEvent("blur")));
    await idle("focus lost");
    await keepShot(g, "focus-lost");
    await g.evaluate(() => window.dispatchEvent(new FocusEvent("focus")));
    await running("focus back");
    // A hidden tab: the browser says so through the page's visibility.
    const visibility = (state) =>
      g.evaluate((v) => {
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
    await g.clickElement("#fullscreen");
    await g.waitFor(() => document.fullscreenElement !== null, null, "full screen", 10000);
    await g.frames(5);
    const box = await g.evaluate(() => document.getElementById("canvas").getBoundingClientRect().width);
    check(box % 640 === 0, `full screen: picture ${box} pixels wide`);
    check(!(await panelShown(g)), "a panel is up before leaving full screen");
    await g.evaluate(() => document.exitFullscreen());
    await g.waitFor(() => document.fullscreenElement === null, null, "full screen left", 10000);
    await eventually("leaving full screen without the button did not open the menu", () => panelShown(g));
    check(!(await topTenShown(g)), "the top ten, not the menu");
  },

  // A run played to game over takes a Czech name, and a reload keeps it.
  async top_ten_kept(g) {
    await endRunWithName(g, NAME);
    const wide = await checkRankOneNamed(g);
    checkScoreFile(await scoreFile(g), "after the save");
    await g.reload();
    checkScoreFile(await scoreFile(g), "after the reload");
    await showTopTenFromMenu(g, "after the reload");
    const kept = await rankInkWidth(g, 1);
    check(kept === wide, `after the reload rank 1 is ${kept} px wide, was ${wide}`);
    const errors = g.consoleErrors();
    if (errors) check(errors.length === 0, "console errors: " + errors.join(" | "));
  },

  // A table stored by an earlier version of the page is read at start-up,
  // and a save ranks the new run into it and stores it back in the same
  // record: rank 1 "Stará" with 37 flies (escapes 2, level 3), then the new
  // run under its name.
  async top_ten_earlier_record(g) {
    await storageRead(g);
    const earlier = new Array(250).fill(0);
    earlier.splice(0, 10, 37, 0, 0, 0, 2, 0, 0, 0, 3, 5);
    earlier.splice(10, 5, 0x53, 0x74, 0x61, 0x72, 0xe1); // "Stará" in Windows-1250
    await storeRecord(g, earlier);
    await g.reload();
    const read = await scoreFile(g);
    check(read && read.join() === earlier.join(), "the earlier table is not what the page read: " + read);
    await endRunWithName(g, NAME);
    await keepShot(g, "table");
    const record = await storedRecord(g);
    check(record && record.timestamp && record.mode === 0o100666, "the record stored: " + JSON.stringify(record && { ...record, contents: undefined }));
    check(record.contents.length === 250, `a stored table of ${record.contents.length} bytes`);
    check(record.contents.slice(0, 25).join() === earlier.slice(0, 25).join(), "rank 1 is no longer the earlier one: " + record.contents.slice(0, 25));
    const second = record.contents.slice(25, 50);
    check(second[9] === NAME_1250.length && second.slice(10, 10 + NAME_1250.length).join() === NAME_1250.join(),
      "rank 2 is not the new run: " + second);
    const errors = g.consoleErrors();
    if (errors) check(errors.length === 0, "console errors: " + errors.join(" | "));
  },

  // Without IndexedDB the game starts and plays, one line says the scores
  // are not kept, and a name entered at game over stands in the table with
  // no error box, for this visit: a reload starts with an empty table.
  async no_storage(g) {
    await checkRunning(g, "without IndexedDB");
    check((await shown(g, "not-kept")) === NOT_KEPT, "no line saying the scores are not kept");
    checkCauseNamed(g, /no IndexedDB/);
    await keepShot(g, "playing");
    await endRunWithName(g, NAME);
    await checkRankOneNamed(g);
    checkScoreFile(await scoreFile(g), "after the save");
    const errors = g.consoleErrors();
    if (errors) check(errors.length === 0, "console errors: " + errors.join(" | "));
    await g.reload();
    check((await scoreFile(g)) === null, "a score file after the reload, with no storage to keep it");
  },

  // In a portal's frame on the same origin: the scores are kept and the
  // frame allows full screen.
  async embedded_same_origin(g) {
    await playEmbedded(g, { fullscreen: true, scoresKept: true });
  },

  // In a frame of a page on another origin (another port) that does not
  // allow full screen; the browser may keep storage for such a frame or not.
  async embedded_cross_origin(g) {
    await playEmbedded(g, { fullscreen: false });
  },

  // In a sandboxed frame (scripts only): no storage, no full screen.
  async embedded_sandboxed(g) {
    await playEmbedded(g, { fullscreen: false, scoresKept: false });
  },

  // A sandboxed frame whose server does not let other origins fetch the
  // game's code: the page says that the game could not start, and why,
  // instead of loading for ever.
  async embedded_sandboxed_no_cors(g) {
    const text = await g.waitFor(
      () => {
        const t = document.getElementById("message").textContent;
        return t !== "Nahrávám…" && t;
      },
      null,
      "a message in place of the loading line",
    );
    await keepShot(g, "message");
    check(/^Hru se nepodařilo spustit: \S/.test(text), `the page says "${text}"`);
  },

  // The zip for game portals: index.html at its root with what it needs
  // beside it, played from another host's page, in a frame that allows full
  // screen.
  async zip(g) {
    await playEmbedded(g, { fullscreen: true });
  },

  // On a phone turned sideways: a finger dragged over the picture moves the
  // crosshair, a held finger fires and lifting it stops; a second finger
  // does nothing, and a finger near the edge scrolls the sky.
  async phone_touch(g) {
    await g.fingers("touchStart", [{ x: 200, y: 200 }]);
    for (const [x, y] of [
      [200, 200],
      [320, 240],
      [497, 421],
      [150, 100],
    ]) {
      await g.fingers("touchMove", [{ x, y }]);
      await eventually(`finger at (${x}, ${y}): no crosshair there`, () => crosshairAt(g, x, y));
    }
    const held = await ammunition(g);
    await eventually("the ammunition did not change while the finger was held", async () => {
      const now = await ammunition(g);
      return !held.every((c, i) => same(c, now[i]));
    });
    // A second finger, put down and moved, leaves the crosshair to the first.
    await g.fingers("touchStart", [{ x: 150, y: 100 }, { x: 400, y: 300 }]);
    await g.fingers("touchMove", [{ x: 150, y: 100 }, { x: 450, y: 330 }]);
    await g.frames(5);
    check(await crosshairAt(g, 150, 100), "a second finger took the crosshair away from the first");
    check(!(await crosshairAt(g, 450, 330)), "the crosshair went to the second finger");
    await g.fingers("touchEnd", []);
    await g.frames(5);
    const lifted = await ammunition(g);
    await g.frames(40);
    const later = await ammunition(g);
    check(lifted.every((c, i) => same(c, later[i])), "the ammunition still changes after the fingers were lifted");
    await keepShot(g, "playing");
    // Near the right edge the sky scrolls left.
    const before = await skyFeatures(g);
    await g.fingers("touchStart", [{ x: 632, y: 300 }]);
    await g.frames(20);
    await g.fingers("touchEnd", []);
    const shift = skyShift(before, await skyFeatures(g));
    check(shift >= 10, `a finger near the right edge scrolled the sky by ${shift} pixels`);
  },

  // On a phone: a tap on the pause button opens the menu, taps work its
  // buttons, and another tap on the pause button goes back to the game.
  async phone_pause(g) {
    await checkRunning(g, "on the phone");
    await g.tapElement("#pause");
    await eventually("the pause button shows no panel", () => panelShown(g));
    check(!(await topTenShown(g)), "the pause button shows the top ten, not the menu");
    check(await isStopped(g), "the game still runs with the menu open");
    await keepShot(g, "menu");
    await g.tap(220 + 100, 90 + 124); // "Top 10"
    await eventually('a tap on "Top 10" shows no table', () => topTenShown(g));
    await g.tap(220 + 100, 90 + 275); // the table's "Pokračovat"
    await eventually(
      'a tap on the table\'s "Pokračovat" does not go back to the menu',
      async () => (await panelShown(g)) && !(await topTenShown(g)),
    );
    await g.tapElement("#pause");
    await eventually("the pause button leaves the menu up", async () => !(await panelShown(g)));
    await checkRunning(g, "after the pause");
  },

  // On a phone a run ends by touch; the name prompt puts a text field over
  // its edit field, which takes the focus (and so the phone's keyboard), and
  // a Czech name from the on-screen keyboard, corrected with its Backspace
  // and sent with its Enter, is kept after a reload.
  async phone_name(g) {
    await shootAFly(g);
    // The finger last lifted off the table's lines, where a hint would come
    // up over them (one shot, into the grass).
    await g.tap(320, 440);
    await playToGameOver(g);
    await g.press("Enter"); // "Prohrál jsi!!"
    await eventually("no name prompt after the game-over message", () => modalShown(g));
    const field = await g.waitFor(
      () => {
        const t = document.getElementById("typing");
        if (t.hidden || document.activeElement !== t) return null;
        const b = t.getBoundingClientRect(), c = document.getElementById("canvas").getBoundingClientRect();
        return { width: (b.width * 640) / c.width, inside: b.left >= c.left && b.right <= c.right && b.top >= c.top && b.bottom <= c.bottom };
      },
      null,
      "a focused text field over the name prompt",
    );
    check(field.inside && Math.abs(field.width - 246) < 1, `the text field is ${field.width} picture pixels wide, or off the picture`);
    await keepShot(g, "name-prompt");
    // Typed on, then taken back: the text reaches the game in more than one
    // piece, and each Backspace takes one letter.
    const extra = "ěščřžýáíé";
    await g.softKeyboard(NAME + extra);
    for (let i = 0; i < extra.length; i++) await g.softKey("Backspace");
    await g.softKey("Enter");
    await eventually(`no table after the name ${NAME}`, () => topTenShown(g));
    check((await shown(g, "typing")) === null, "the text field stays after the prompt");
    await checkRankOneNamed(g);
    checkScoreFile(await scoreFile(g), "after the save");
    await g.reload();
    checkScoreFile(await scoreFile(g), "after the reload");
  },

  // A phone held upright, turned, and back: the whole picture always on the
  // screen at zoom 1, fitted anew; a pinch or a double tap on the picture or
  // the black around it zooms nothing.
  async phone_layout(g) {
    await checkRunning(g, "upright");
    checkPhoneLayout(await phoneLayout(g), "upright");
    await keepShot(g, "portrait");
    await pinchAndDoubleTap(g, 195, 120, "upright, above the picture");
    await pinchAndDoubleTap(g, 195, 422, "upright, on the picture");
    await g.turnPhone(PHONE_LANDSCAPE.width, PHONE_LANDSCAPE.height);
    checkPhoneLayout(await phoneLayout(g), "turned");
    await keepShot(g, "landscape");
    await pinchAndDoubleTap(g, 60, 200, "turned, beside the picture");
    await g.turnPhone(PHONE_PORTRAIT.width, PHONE_PORTRAIT.height);
    checkPhoneLayout(await phoneLayout(g), "upright again");
    await checkRunning(g, "upright again");
  },

  // Loaded once, the page starts and plays with the host gone.
  async offline(g) {
    await waitForServiceWorker(g);
    await g.stopServing();
    await g.reload();
    await checkRunning(g, "offline");
    await g.moveTo(201, 333);
    await eventually("offline: the crosshair does not follow the pointer", async () => same(await g.pixel(201, 333), RED));
    check((await g.evaluate(() => document.getElementById("message").textContent)) === "", "offline: the page shows a message");
  },

  // A new build on the host is what the next reload plays: its program, and
  // its service worker, which drops the old build's files.
  async update(g) {
    await waitForServiceWorker(g);
    // The program comes compressed, from the copies beside it (the host
    // here sends them as nginx's gzip_static and brotli_static do).
    const encoding = await g.evaluate(async () => {
      const r = await fetch("zevlon2.wasm", { cache: "no-store" });
      return (r.headers.get("Content-Encoding") || "none") + " " + (r.headers.get("Content-Type") || "");
    });
    check(/^(br|gzip) application\/wasm$/.test(encoding), `zevlon2.wasm sent as ${encoding}`);
    const old = await servedBuild(g);
    // The rebuild: a program that says so, and the worker's new stamp.
    const program = join(g.folder, "zevlon2.js");
    rewriteServed(program, readFileSync(program, "utf8") + "\nwindow.zevlonRebuilt = true;\n");
    const worker = join(g.folder, "sw.js");
    rewriteServed(worker, readFileSync(worker, "utf8").replace(`const BUILD = "${old}"`, `const BUILD = "rebuilt${old}"`));
    await g.reload();
    check(await g.evaluate(() => window.zevlonRebuilt === true), "the reload runs the old build");
    await checkRunning(g, "after the rebuild");
    await g.waitFor(
      async (build) => {
        const names = await caches.keys();
        return names.some((n) => n.endsWith(" rebuilt" + build)) && !names.some((n) => n.endsWith(" " + build));
      },
      old,
      "the new build's worker in place of the old one",
    );
  },

  // The page can be installed: Chromium finds nothing missing, and the
  // manifest names the game, full screen and landscape on black, with icons
  // of the sizes it claims (a maskable one among them).
  async installable(g) {
    await waitForServiceWorker(g);
    const cdp = await g.browser.cdp();
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    check(installabilityErrors.length === 0, "not installable: " + JSON.stringify(installabilityErrors));
    const { errors } = await cdp.send("Page.getAppManifest");
    check(errors.length === 0, "manifest errors: " + JSON.stringify(errors));
    const m = await g.evaluate(async () => (await fetch(document.querySelector('link[rel="manifest"]').href)).json());
    check(m.name === "Zevlon 2" && m.short_name === "Zevlon 2", `manifest names "${m.name}", "${m.short_name}"`);
    check(m.display === "fullscreen" && m.orientation === "landscape", `manifest display ${m.display}, ${m.orientation}`);
    check(m.background_color === "#000000" && m.theme_color === "#000000", "manifest colours not black");
    const icons = m.icons.map((i) => [i.src, i.sizes, i.purpose]);
    icons.push([await g.evaluate(() => document.querySelector('link[rel="apple-touch-icon"]').href), "180x180", "apple"]);
    for (const [src, sizes] of icons) {
      const size = await pictureSize(g, src);
      check(size === sizes, `icon ${src} of ${sizes}: loads as ${size}`);
    }
    for (const size of ["192x192", "512x512"]) check(icons.some((i) => i[1] === size && i[2] === "any"), `no ${size} icon`);
    check(icons.some((i) => i[2] === "maskable"), "no maskable icon");
  },

  // Two tabs of one browser, both started before either run ends, each ending
  // a run with its own name: the second tab's table shows both entries, the
  // stored table holds both, each once, and a reload shows them again.
  async top_ten_two_tabs(g) {
    const b = await g.newTab();
    // B waits paused while A plays.
    await b.moveTo(320, 300);
    await b.press("Escape");
    await eventually("the second tab shows no menu after Escape", () => panelShown(b));
    // The player switches to the tab played: the browser hands input and
    // frames to the tab in front first.
    await g.bringToFront();
    await endRunWithName(g, "Alfa");
    await b.bringToFront();
    await b.press("Escape");
    await eventually("the second tab's menu stays up after Escape", async () => !(await panelShown(b)));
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

    await b.reload();
    expectBoth(await scoreFile(b), "after a reload");
    await showTopTenFromMenu(b, "after a reload");
    for (const rank of [1, 2]) {
      check((await rankInkWidth(b, rank)) > bare + 20, `after the reload rank ${rank} shows no name`);
    }
    const errors = g.consoleErrors();
    if (errors) {
      const all = errors.concat(b.consoleErrors());
      check(all.length === 0, "console errors: " + all.join(" | "));
    }
  },

  // A tab that keeps the page's score lock and never lets go (a frozen one)
  // does not hang the others: about two seconds after the name the save fails
  // with the error report, nothing is stored and no table is shown.
  async top_ten_lock_kept(g) {
    const frozen = await g.newTab();
    await frozen.evaluate(
      () =>
        new Promise((held) =>
          navigator.locks.request("zevlon2-scores", () => {
            held();
            return new Promise(() => {});
          }),
        ),
    );
    await g.bringToFront();
    await shootAFly(g);
    await playToGameOver(g);
    await g.press("Enter"); // "Prohrál jsi!!"
    await g.frames(5);
    await g.type("Zamčeno");
    await g.press("Enter");
    const deadline = Date.now() + 30000;
    while (!((await modalShown(g)) && (await errorIconShown(g)))) {
      check(Date.now() < deadline, "no error report within 30 s of the name");
      await g.frames(10);
    }
    check((await scoreFile(g)) === null, "the table was written without the lock");
    await g.press("Enter");
    await eventually("the error report stays up after Enter", async () => !(await modalShown(g)));
    check(!(await topTenShown(g)), "the table is shown after a failed save");
    // The error report also goes to the console, with the error's text.
    const errors = g.consoleErrors();
    if (errors) {
      const reported = errors.join(" | ");
      check(reported === "Zevlon 2: File locked by another program.", "console errors: " + reported);
    }
  },
};

// How each case opens the page.
const OPENINGS = {
  no_storage: { noIndexedDB: true },
  embedded_same_origin: { embed: "same-origin" },
  embedded_cross_origin: { embed: "cross-origin" },
  embedded_sandboxed: { embed: "sandboxed" },
  embedded_sandboxed_no_cors: { embed: "sandboxed", cors: false, waitForGame: false },
  zip: { embed: "cross-site" },
  phone_touch: { phone: PHONE_LANDSCAPE },
  phone_pause: { phone: PHONE_LANDSCAPE },
  phone_name: { phone: PHONE_LANDSCAPE },
  phone_layout: { phone: PHONE_PORTRAIT },
  update: { copy: true },
};

// Cases that need Chromium's phone emulation or its DevTools protocol.
const CHROMIUM_ONLY = new Set(["phone_touch", "phone_pause", "phone_name", "phone_layout", "installable"]);

// Writes a file of the served page anew, with its compressed copies as the
// build writes them (web/precompress.cmake), which the server sends in its
// place to browsers that take them.
function rewriteServed(file, text) {
  writeFileSync(file, text);
  if (existsSync(file + ".br")) writeFileSync(file + ".br", brotliCompressSync(text));
  if (existsSync(file + ".gz")) writeFileSync(file + ".gz", gzipSync(text));
}

// Unpacks the zip as a portal does; returns the folder to serve.
function unpackZip() {
  const zip = process.env.ZEVLON_WEB_ZIP;
  check(zip && existsSync(zip), `no zip at ZEVLON_WEB_ZIP (${zip})`);
  const folder = mkdtempSync(join(tmpdir(), "zevlon2-zip-"));
  const out = spawnSync("python3", ["-m", "zipfile", "-e", zip, folder], { encoding: "utf8" });
  check(out.status === 0, "the zip does not unpack: " + out.stderr);
  const files = readdirSync(folder).sort().join(" ");
  const page = "index.html manifest.webmanifest sw.js zevlon2-192.png zevlon2-512.png zevlon2-apple-touch-180.png " +
    "zevlon2-maskable-512.png zevlon2.js zevlon2.wasm";
  check(files === page, `the zip holds ${files}`);
  return folder;
}

async function measure(g) {
  const loadToFirstFrame = g.firstFrameMs;
  await g.moveTo(320, 240);
  await g.frames(30);
  const start = await g.evaluate(() => ({ t: performance.now(), ...Module.tickStats }));
  await new Promise((r) => setTimeout(r, 5000));
  const end = await g.evaluate(() => ({ t: performance.now(), ...Module.tickStats }));
  const ticks = end.count - start.count;
  const seconds = (end.t - start.t) / 1000;
  const transfer = await g.evaluate(() =>
    performance
      .getEntriesByType("resource")
      .filter((e) => /zevlon2\.(js|wasm)$/.test(e.name))
      .map((e) => ({ name: e.name.replace(/.*\//, ""), bytes: e.transferSize })),
  );
  console.log(
    JSON.stringify(
      {
        engine: g.engine,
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
  const [folder, engine, name] = process.argv.slice(2);
  if (folder === "--list") {
    for (const n of Object.keys(cases)) console.log(n);
    return 0;
  }
  const run = name === "measure" ? measure : cases[name];
  if (!folder || !ENGINES.includes(engine) || !run || (CHROMIUM_ONLY.has(name) && engine !== "chromium")) {
    console.error(
      `usage: browser_tests.mjs PAGE_FOLDER ${ENGINES.join("|")} CASE|measure; cases:\n  ` +
        Object.keys(cases).join("\n  "),
    );
    return 2;
  }
  let failure = await runCase(folder, engine, name, run);
  // WebKit's process for the page has been seen to crash in the middle of a
  // case now and then (a fatal error inside its Skia drawing library), and
  // the browser then to answer nothing more ("invalid session id"): a case
  // whose browser went away runs once more, in a new browser.
  if (failure && failure.browserGone) {
    console.log(`note: the browser went away under the case (${failure.message}); running it again`);
    failure = await runCase(folder, engine, name, run);
  }
  if (failure) return 1;
  console.log(`passed: ${engine} ${name}`);
  return 0;
}

// Runs the case in a browser of its own; returns what failed, or null.
async function runCase(folder, engine, name, run) {
  let served = folder;
  let g;
  try {
    if (name === "zip") served = unpackZip();
    if (OPENINGS[name] && OPENINGS[name].copy) {
      // A copy of the page that the case may change, as a new build would.
      served = mkdtempSync(join(tmpdir(), "zevlon2-page-"));
      cpSync(folder, served, { recursive: true });
    }
    g = await GamePage.open(served, engine, OPENINGS[name] || {});
    g.folder = served;
    g.caseName = name;
    await run(g);
    return null;
  } catch (e) {
    if (g && (await g.browserWentAway())) e.browserGone = true;
    const shot = `browser-failure-${engine}-${name.replace(/\W+/g, "-")}.png`;
    if (g) await g.screenshot(shot).catch(() => {});
    console.error(`FAILED: ${engine} ${name}: ${e.message}` + (g ? ` (screenshot ${shot})` : ""));
    const log = g && g.consoleText();
    if (log) console.error(`the page's console:\n${log}`);
    return e;
  } finally {
    if (g) await g.close();
    if (served !== folder) rmSync(served, { recursive: true, force: true });
  }
}

process.exit(await main());
