// The web page's costs as a visitor meets them, in Debian's Chromium on this
// machine (make measure-web, bench/web/measure-web.sh):
//   - Lighthouse's performance score and total blocking time, mobile preset
//     (4x CPU slow-down) and desktop preset, each run in a fresh profile;
//   - load to the first frame, fresh profile each time, the game and the
//     minimal page (bench/web/minimal_page.cpp) loaded in turns;
//   - the longest task on the page's main thread from navigation to a second
//     after the first frame, from a performance trace (no slow-down, as the
//     desktop preset), with the five longest and what ran in them, also by
//     the main thread's processor time: on a busy machine a task's length
//     counts the time its thread waited for a core as well;
//   - from the same traces, the blocking time a processor four times slower
//     would give (each task from the first paint on, four times as long,
//     over 50 ms), by the tasks' length and by their processor time;
//   - the page's size: .wasm and .js as built and as sent compressed;
//   - frames per second and frame intervals over 20 ms per 1,000 over a
//     minute of play, the pointer moving.
// Each browser is started with a fresh profile and left to settle before the
// page loads (settled(), below).
// A measurement, not a test: every figure is this machine's at this moment.
// Usage: node measure_web.mjs GAME_PAGE MINIMAL_PAGE [--runs N] [--lighthouse-runs N] [--traces N] [--play-seconds S]
//        (a count of 0 leaves that part out)
//        node measure_web.mjs GAME_PAGE --trace FILE   (one trace, saved, its longest tasks and blocking at 4x)
//        node measure_web.mjs GAME_PAGE --play [--play-seconds S]   (the play alone)
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";
import lighthouse from "lighthouse";
import desktopConfig from "lighthouse/core/config/desktop-config.js";
import { serve } from "./static_server.mjs";
import { CHROMIUM_ARGS as ARGS } from "./puppeteer_browser.mjs";

const CHROME = process.env.CHROME_PATH || "/usr/bin/chromium";
// The team's ports for this tool: Lighthouse's browser listens on the first.
const DEBUGGING_PORT = Number(process.env.ZEVLON_MEASURE_PORT || 8810);
const VIEWPORT = { width: 1024, height: 768 };

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : fallback;
}

const median = (values) => {
  const s = [...values].sort((a, b) => a - b);
  const m = s.length >> 1;
  return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2;
};

// A browser with a profile of its own, thrown away with it.
async function freshBrowser(extraArgs = []) {
  const profile = mkdtempSync(join(tmpdir(), "zevlon2-measure-"));
  const browser = await puppeteer.launch({
    executablePath: CHROME,
    headless: true,
    args: [...ARGS, ...extraArgs],
    defaultViewport: VIEWPORT,
    userDataDir: profile,
    timeout: 120000,
  });
  const close = async () => {
    await browser.close().catch(() => {});
    rmSync(profile, { recursive: true, force: true });
  };
  await settled(browser);
  return { browser, close };
}

// Processor time (ms) used so far by a process and all its descendants
// (/proc counts it in ticks of 10 ms).
const CLOCK_TICKS = 100;
function treeCpuMs(rootPid) {
  const parents = new Map(), times = new Map();
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      // pid (comm) state ppid ... utime stime (fields 14 and 15); comm may hold spaces.
      const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
      const f = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      parents.set(Number(entry), Number(f[1]));
      times.set(Number(entry), Number(f[11]) + Number(f[12]));
    } catch {
      // The process has ended meanwhile.
    }
  }
  const inTree = (pid) => {
    for (let p = pid; p > 1; p = parents.get(p) || 0) if (p === rootPid) return true;
    return false;
  };
  let ticks = 0;
  for (const [pid, t] of times) if (inTree(pid)) ticks += t;
  return (ticks * 1000) / CLOCK_TICKS;
}

// A newly started Chromium spends its first seconds on its own start-up (its
// built-in pages among it: a good second of processor time here). A visitor's
// browser is already running when the page loads, so every figure is taken
// once the fresh browser has settled: under 5 % of a core for half a second,
// or after 10 s at most.
async function settled(browser) {
  const pid = browser.process() && browser.process().pid;
  if (!pid) return;
  const until = Date.now() + 10000;
  let before = treeCpuMs(pid), quiet = 0;
  while (Date.now() < until && quiet < 2) {
    await new Promise((r) => setTimeout(r, 250));
    const now = treeCpuMs(pid);
    quiet = now - before < 12.5 ? quiet + 1 : 0;
    before = now;
  }
}

async function firstPage(browser) {
  const page = (await browser.pages())[0] || (await browser.newPage());
  // Headless, the tab holds the focus only when told to act as the one in front.
  const cdp = await page.createCDPSession();
  await cdp.send("Emulation.setFocusEmulationEnabled", { enabled: true });
  return page;
}

// performance.now() at the page's first frame (the game's and the minimal
// page's both note it as Module.firstFrameTime).
async function waitForFirstFrame(page, timeout = 60000) {
  const handle = await page.waitForFunction(() => window.Module && Module.firstFrameTime, {
    timeout,
    polling: 20,
  });
  return handle.jsonValue();
}

async function firstFrame(url) {
  const { browser, close } = await freshBrowser();
  try {
    const page = await firstPage(browser);
    await page.goto(url);
    return await waitForFirstFrame(page);
  } finally {
    await close();
  }
}

function pageNavigation(events) {
  const navigation = events.find(
    (e) => e.name === "navigationStart" && /^https?:/.test(e.args?.data?.documentLoaderURL || ""),
  );
  if (!navigation) throw new Error("no navigation to the page in the trace");
  return navigation;
}

// The main thread's tasks in a trace of the page's start-up, longest first,
// each with the longest pieces of work inside it.
function longTasks(events) {
  // The page's renderer is the one that navigated to it (the browser's own
  // pages have renderers of their own).
  const navigation = pageNavigation(events);
  const main = events.find(
    (e) => e.name === "thread_name" && e.pid === navigation.pid && e.args && e.args.name === "CrRendererMain",
  );
  if (!main) throw new Error("no renderer main thread in the trace");
  const onMain = events.filter((e) => e.pid === main.pid && e.tid === main.tid && e.ph === "X" && e.dur);
  const tasks = onMain.filter((e) => e.name === "RunTask").sort((a, b) => b.dur - a.dur);
  const pieces = onMain.filter((e) => e.name !== "RunTask");
  return tasks.map((t) => ({
    ms: t.dur / 1000,
    // The main thread's own processor time in the task: on a busy machine
    // the task's length also counts the time the thread waited for a core.
    cpuMs: (t.tdur ?? t.dur) / 1000,
    startMs: t.ts,
    inside: pieces
      .filter((p) => p.ts >= t.ts && p.ts + p.dur <= t.ts + t.dur && p.dur >= 2000)
      .sort((a, b) => b.dur - a.dur)
      .slice(0, 6)
      .map((p) => `${p.name}${p.args && p.args.data && p.args.data.url ? " " + p.args.data.url.replace(/.*\//, "") : ""}${
        p.args && p.args.data && p.args.data.functionName ? " " + p.args.data.functionName : ""
      } ${(p.dur / 1000).toFixed(1)}`),
  }));
}

const TRACE_CATEGORIES = [
  "devtools.timeline",
  "disabled-by-default-devtools.timeline",
  "v8",
  "v8.wasm",
  "v8.execute",
  "blink.user_timing",
  "loading",
];

// The page loaded in a fresh profile under a performance trace, from
// navigation to a second after its first frame.
async function traceStartup(url, file) {
  const { browser, close } = await freshBrowser();
  try {
    const page = await firstPage(browser);
    await page.tracing.start({ categories: TRACE_CATEGORIES });
    await page.goto(url);
    const first = await waitForFirstFrame(page);
    await new Promise((r) => setTimeout(r, 1000));
    // The game's start-up steps, as it marks them after each one.
    const steps = await page.evaluate(() =>
      performance.getEntriesByType("mark").map((m) => ({ name: m.name.replace(/^zevlon2 /, ""), at: m.startTime })),
    );
    steps.push({ name: "first frame", at: first });
    const trace = JSON.parse(Buffer.from(await page.tracing.stop()).toString("utf8"));
    if (file) writeFileSync(file, JSON.stringify(trace));
    const events = trace.traceEvents || trace;
    const navigation = pageNavigation(events);
    const tasks = longTasks(events);
    for (const t of tasks) t.startMs = (t.startMs - navigation.ts) / 1000;
    tasks.steps = steps;
    // What a phone four times slower would count as blocking (Lighthouse's
    // mobile preset): each task from the first contentful paint to a second
    // after the first frame, four times as long, over 50 ms. Counted by the
    // tasks' length as Lighthouse does, and by their processor time.
    const paint = events.find((e) => e.name === "firstContentfulPaint" && e.pid === navigation.pid);
    const from = paint ? (paint.ts - navigation.ts) / 1000 : 0;
    const blocking = (of) => tasks.filter((t) => t.startMs >= from).reduce((sum, t) => sum + Math.max(0, 4 * of(t) - 50), 0);
    tasks.blocking4x = { wall: blocking((t) => t.ms), cpu: blocking((t) => t.cpuMs) };
    tasks.longestCpu = [...tasks].sort((a, b) => b.cpuMs - a.cpuMs)[0];
    return tasks;
  } finally {
    await close();
  }
}

// "sound  612 ms  +35": where each start-up step ended, and its time.
function stepLines(steps) {
  const width = Math.max(...steps.map((s) => s.name.length));
  return steps.map((s, i) => `${s.name.padEnd(width)}  ${s.at.toFixed(0).padStart(5)} ms  +${(s.at - (i ? steps[i - 1].at : 0)).toFixed(0)}`);
}

async function runLighthouse(url, preset) {
  const { browser, close } = await freshBrowser([`--remote-debugging-port=${DEBUGGING_PORT}`]);
  try {
    const result = await lighthouse(
      url,
      { port: DEBUGGING_PORT, output: "json", logLevel: "error", onlyCategories: ["performance"] },
      preset === "desktop" ? desktopConfig : undefined,
    );
    const lhr = result.lhr;
    const longest = (lhr.audits["long-tasks"].details?.items || []).reduce((m, i) => Math.max(m, i.duration), 0);
    return {
      score: Math.round(lhr.categories.performance.score * 100),
      tbt: lhr.audits["total-blocking-time"].numericValue,
      longest,
    };
  } finally {
    await close();
  }
}

// A minute of play: the pointer goes round the sky and the game's own frame
// figures (browser.cpp, Module.tickStats) are read at both ends. A game left
// to itself ends when its second fly escapes (after some 10 s), and its
// message box shows frames only as the pointer moves: the minute is played
// as games of 6 s, each loaded afresh and given a second to settle, and
// their frames added up.
const GAME_SECONDS = 6;
async function play(url, seconds) {
  const { browser, close } = await freshBrowser();
  const total = { frames: 0, ms: 0, intervals: 0, over20: 0, games: [], over20At: [] };
  try {
    const page = await firstPage(browser);
    for (let left = seconds; left > 0; left -= GAME_SECONDS) {
      await page.goto(url);
      await waitForFirstFrame(page);
      // The ticks start once the start-up's last step, reading the top ten,
      // has run: that may be after the first frame.
      await page.waitForFunction(() => Module.tickStats, { timeout: 60000, polling: 20 });
      await page.mouse.move(320, 240);
      await new Promise((r) => setTimeout(r, 1000));
      const read = () => page.evaluate(() => ({ t: performance.now(), ...Module.tickStats }));
      const start = await read();
      const box = await page.evaluate(() => {
        const b = document.getElementById("canvas").getBoundingClientRect();
        return { x: b.left, y: b.top, w: b.width, h: b.height };
      });
      const until = Date.now() + Math.min(GAME_SECONDS, left) * 1000;
      for (let i = 0; Date.now() < until; i++) {
        const a = i / 20;
        await page.mouse.move(box.x + box.w * (0.5 + 0.3 * Math.cos(a)), box.y + box.h * (0.4 + 0.25 * Math.sin(a)));
        await new Promise((r) => setTimeout(r, 100));
      }
      const end = await read();
      total.frames += end.count - start.count;
      total.ms += end.t - start.t;
      total.intervals += end.intervals - start.intervals;
      total.over20 += end.over20 - start.over20;
      // When in the game the long ones came (s since its first frame).
      const news = end.over20 - start.over20;
      total.over20At.push(news > 0 ? end.over20At.slice(-news).map((ms) => (ms / 1000).toFixed(2)) : []);
      total.games.push(((end.count - start.count) * 1000) / (end.t - start.t));
    }
    return {
      fps: (total.frames * 1000) / total.ms,
      intervals: total.intervals,
      over20: total.over20,
      over20PerThousand: (total.over20 * 1000) / total.intervals,
      games: total.games,
      over20At: total.over20At,
    };
  } finally {
    await close();
  }
}

function size(file) {
  return existsSync(file) ? statSync(file).size : null;
}

function pageSize(folder) {
  const row = (name) => ({
    name,
    bytes: size(join(folder, name)),
    br: size(join(folder, name + ".br")),
    gz: size(join(folder, name + ".gz")),
  });
  return [row("zevlon2.wasm"), row("zevlon2.js"), row("index.html")];
}

const ms = (v) => (v == null ? "n/a" : `${Math.round(v)} ms`);
const kb = (v) => (v == null ? "n/a" : `${(v / 1e6).toFixed(3)} MB`);

async function main() {
  const [gameFolder, second] = process.argv.slice(2);
  if (!gameFolder || !existsSync(join(gameFolder, "index.html"))) {
    console.error("usage: measure_web.mjs GAME_PAGE MINIMAL_PAGE [--runs N] [--lighthouse-runs N] [--play-seconds S]");
    console.error("       measure_web.mjs GAME_PAGE --trace FILE");
    return 2;
  }
  const game = await serve(gameFolder);
  const servers = [game];
  try {
    if (second === "--trace") {
      const tasks = await traceStartup(game.url, option("--trace"));
      for (const t of tasks.slice(0, 8))
        console.log(`${t.ms.toFixed(1)} ms (processor ${t.cpuMs.toFixed(1)}) at ${t.startMs.toFixed(0)} ms: ${t.inside.join(", ")}`);
      console.log(`longest by processor time: ${tasks.longestCpu.cpuMs.toFixed(1)} ms at ${tasks.longestCpu.startMs.toFixed(0)} ms`);
      console.log(`blocking at 4x: ${Math.round(tasks.blocking4x.wall)} ms by length, ${Math.round(tasks.blocking4x.cpu)} ms by processor time`);
      console.log(stepLines(tasks.steps).join("\n"));
      return 0;
    }
    if (second === "--play") {
      const played = await play(game.url, Number(option("--play-seconds", 60)));
      console.log(JSON.stringify(played));
      return 0;
    }
    const minimal = await serve(second);
    servers.push(minimal);
    const runs = Number(option("--runs", 9));
    const lighthouseRuns = Number(option("--lighthouse-runs", 3));
    const playSeconds = Number(option("--play-seconds", 60));

    const lh = { mobile: [], desktop: [] };
    for (let i = 0; i < lighthouseRuns; i++) {
      for (const preset of ["mobile", "desktop"]) {
        const r = await runLighthouse(game.url, preset);
        lh[preset].push(r);
        console.error(`lighthouse ${preset}: performance ${r.score}, TBT ${Math.round(r.tbt)} ms, longest task ${Math.round(r.longest)} ms`);
      }
    }
    const frames = { game: [], minimal: [] };
    for (let i = 0; i < runs; i++) {
      frames.game.push(await firstFrame(game.url));
      frames.minimal.push(await firstFrame(minimal.url));
      console.error(`first frame: game ${Math.round(frames.game.at(-1))} ms, minimal page ${Math.round(frames.minimal.at(-1))} ms`);
    }
    const traces = [];
    for (let i = 0; i < Number(option("--traces", 3)); i++) {
      const tasks = await traceStartup(game.url);
      traces.push(tasks);
      console.error(`longest start-up task: ${tasks[0].ms.toFixed(1)} ms (${tasks[0].inside.join(", ")}); by processor time ${tasks.longestCpu.cpuMs.toFixed(1)} ms; blocking at 4x ${Math.round(tasks.blocking4x.wall)} ms, by processor time ${Math.round(tasks.blocking4x.cpu)} ms`);
    }
    const longest = traces.map((tasks) => tasks[0].ms);
    // The trace shown is the one whose longest task is the median (the
    // nearer one for an even count).
    const evidence = traces.reduce(
      (best, tasks) =>
        !best || Math.abs(tasks[0].ms - median(longest)) < Math.abs(best[0].ms - median(longest)) ? tasks : best,
      null,
    );
    const played = playSeconds > 0 ? await play(game.url, playSeconds) : { fps: NaN, intervals: 0, over20: 0, over20PerThousand: NaN, games: [], over20At: [] };
    const sizes = pageSize(gameFolder);

    const rows = [];
    const add = (what, value) => rows.push([what, value]);
    for (const preset of ["mobile", "desktop"]) {
      add(`Lighthouse ${preset}: performance`, String(median(lh[preset].map((r) => r.score))));
      add(`Lighthouse ${preset}: total blocking time`, ms(median(lh[preset].map((r) => r.tbt))));
      add(`Lighthouse ${preset}: longest task`, ms(median(lh[preset].map((r) => r.longest))));
    }
    const g = median(frames.game), m = median(frames.minimal);
    add("first frame: game", ms(g));
    add("first frame: minimal page", ms(m));
    add("first frame: game / minimal page", (g / m).toFixed(2));
    add("longest main-thread task in start-up", longest.length ? ms(median(longest)) : "n/a");
    add("  the same by the thread's processor time", traces.length ? ms(median(traces.map((t) => t.longestCpu.cpuMs))) : "n/a");
    add("blocking time at 4x, own traces: by length / by processor time",
        traces.length ? `${ms(median(traces.map((t) => t.blocking4x.wall)))} / ${ms(median(traces.map((t) => t.blocking4x.cpu)))}` : "n/a");
    const wasm = sizes[0], js = sizes[1];
    add("zevlon2.wasm (br, gz)", `${kb(wasm.bytes)} (${kb(wasm.br)}, ${kb(wasm.gz)})`);
    add("zevlon2.js (br, gz)", `${kb(js.bytes)} (${kb(js.br)}, ${kb(js.gz)})`);
    add("wasm + js (br, gz)", `${kb(wasm.bytes + js.bytes)} (${kb(wasm.br + js.br)}, ${kb(wasm.gz + js.gz)})`);
    add(`play, ${playSeconds} s: frames per second`, played.fps.toFixed(1));
    add(`play: intervals over 20 ms`, `${played.over20} of ${played.intervals} (${played.over20PerThousand.toFixed(2)} per 1,000)`);
    add(`play: frames per second, game by game`, played.games.map((f) => f.toFixed(1)).join(" "));
    add(`play: intervals over 20 ms, game by game (s after its first frame)`,
        played.over20At.map((at) => (at.length ? at.join(",") : "-")).join("  "));

    const width = Math.max(...rows.map(([w]) => w.length));
    console.log(`\nZevlon 2 page, Chromium ${(await chromiumVersion())}, medians of ${lighthouseRuns} Lighthouse runs, ${runs} first frames each:`);
    for (const [what, value] of rows) console.log(`  ${what.padEnd(width)}  ${value}`);
    console.log(`  first frames, game:    ${frames.game.map(Math.round).join(" ")}`);
    console.log(`  first frames, minimal: ${frames.minimal.map(Math.round).join(" ")}`);
    console.log("  longest start-up tasks (median trace):");
    for (const t of (evidence || []).slice(0, 5))
      console.log(`    ${t.ms.toFixed(1)} ms (processor ${t.cpuMs.toFixed(1)}) at ${t.startMs.toFixed(0)} ms: ${t.inside.join(", ")}`);
    if (evidence) {
      console.log("  start-up steps (median trace): each step's end, and the time since the one before");
      for (const line of stepLines(evidence.steps)) console.log(`    ${line}`);
    }
    return 0;
  } finally {
    for (const s of servers) await s.close();
  }
}

async function chromiumVersion() {
  const { browser, close } = await freshBrowser();
  try {
    return (await browser.version()).replace(/^[^/]*\//, "");
  } finally {
    await close();
  }
}

main().then(
  (status) => process.exit(status),
  (e) => {
    console.error(e.stack || String(e));
    process.exit(1);
  },
);
