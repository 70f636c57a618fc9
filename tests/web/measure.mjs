// Figures of the browser build, run by hand (docs/web.md keeps them):
//   node tests/web/measure.mjs [LOADS]
// - download size of what a player fetches, raw, gzip -9 and brotli -q 11: before the first frame,
//   in all in English, and in Chinese;
// - time from the start of the page to the end of the first frame, over LOADS fresh loads (5);
// - each frame's own time (game work and drawing, from the page's timing hook), p50 and p95,
//   on the title and on level 1's board while pieces fall after swaps.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";

import {describe, dragMouse, firstFrame, launchBrowser, openGame, profileFolder, serveSite, site,
        waitForGame} from "./support.mjs";

const loads = Number(process.argv[2] || 5);
// What every player fetches before the first frame, then the sounds (after it), then the
// simplified-Chinese assets (for a simplified-Chinese browser only).
const first = ["index.html", "page.js", "page.css", "glint.js", "glint.wasm", "glint.data.js", "glint.data"];
const sounds = ["glint-sound.data.js", "glint-sound.data"];
const common = [...first, ...sounds];
const chinese = ["glint-cn.data.js", "glint-cn.data"];

function sizes(files) {
  let raw = 0;
  let gzip = 0;
  let brotli = 0;
  for (const file of files) {
    const bytes = fs.readFileSync(path.join(site, file));
    raw += bytes.length;
    gzip += zlib.gzipSync(bytes, {level: 9}).length;
    brotli += zlib.brotliCompressSync(bytes, {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 11}}).length;
  }
  return {raw, gzip, brotli};
}

const mb = (n) => (n / 1048576).toFixed(2) + " MB";
const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
};
const pause = (ms) => new Promise((done) => setTimeout(done, ms));

for (const [name, files] of [["before the first frame", first], ["English", common],
                              ["Chinese", [...common, ...chinese]]]) {
  const s = sizes(files);
  console.log(`download, ${name}: ${mb(s.raw)} raw, ${mb(s.gzip)} gzip, ${mb(s.brotli)} brotli`);
}
for (const file of ["glint.wasm", "glint.js", "glint.data", "glint-sound.data", "glint-cn.data"]) {
  const s = sizes([file]);
  console.log(`  ${file}: ${mb(s.raw)} raw, ${mb(s.gzip)} gzip, ${mb(s.brotli)} brotli`);
}

const served = await serveSite();
console.log(`load average: ${os.loadavg().map((l) => l.toFixed(2)).join(", ")}`);

// One load's timings: when the wasm and the data arrived, main started and the first frame ended
// (milliseconds from the start of the page).
async function loadOnce(browser) {
  const page = await openGame(browser, served.url);
  await firstFrame(page);
  const t = await page.evaluate(() => {
    const ends = {};
    for (const entry of performance.getEntriesByType("resource")) ends[entry.name.split("/").pop()] = entry.responseEnd;
    return {main: Module.glintTimings.mainStart, first: Module.glintTimings.firstFrame, ends};
  });
  await page.close();
  return t;
}
function report(name, list) {
  for (const [i, t] of list.entries()) {
    console.log(`  ${name} ${i + 1}: wasm ${t.ends["glint.wasm"].toFixed(0)} ms, data ${t.ends["glint.data"].toFixed(0)} ms, ` +
                `main ${t.main.toFixed(0)} ms, first frame ${t.first.toFixed(0)} ms`);
  }
  const firsts = list.map((t) => t.first);
  console.log(`first frame, ${name}: ${firsts.map((t) => t.toFixed(0)).join(", ")} ms ` +
              `(median ${percentile(firsts, 0.5).toFixed(0)} ms; main at median ` +
              `${percentile(list.map((t) => t.main), 0.5).toFixed(0)} ms)`);
}

// A visit in a browser that is already running: the browser started a while ago, and every load
// comes in a fresh incognito context (nothing cached, nothing stored), as a first visit would.
{
  const profile = profileFolder();
  const browser = await launchBrowser(profile.folder);
  const blank = await browser.newPage();
  await pause(3000);  // the browser's own start-up (its GPU process) is over
  const list = [];
  for (let i = 0; i < loads; ++i) {
    const context = await browser.createBrowserContext();
    list.push(await loadOnce(context));
    await context.close();
  }
  await blank.close();
  await browser.close();
  profile.remove();
  report("first visit in a running browser", list);
}

// The page as the first thing a just-started browser shows: the browser's own start-up (its GPU
// process, a few hundred milliseconds with software WebGL) falls into the first frame.
{
  const list = [];
  for (let i = 0; i < loads; ++i) {
    const profile = profileFolder();
    const browser = await launchBrowser(profile.folder);
    list.push(await loadOnce(browser));
    await browser.close();
    profile.remove();
  }
  report("just-started browser", list);
}
console.log(`load average: ${os.loadavg().map((l) => l.toFixed(2)).join(", ")}`);

const profile = profileFolder();
const browser = await launchBrowser(profile.folder);
const page = await openGame(browser, served.url + "?seed=5");
await firstFrame(page);
await pause(1000);
await page.evaluate(() => (Module.glintTimings.frames = []));
await pause(5000);
const title = await page.evaluate(() => Module.glintTimings.frames);
console.log(`frame time, title: p50 ${percentile(title, 0.5).toFixed(2)} ms, p95 ${percentile(title, 0.95).toFixed(2)} ms ` +
            `(${title.length} frames in 5 s)`);

await page.goto(served.url + "?level=1&seed=5", {waitUntil: "load"});
await firstFrame(page);
await waitForGame(page, (d) => d.screen === "play" && d.swap, "level 1's board", 20000);
await page.evaluate(() => (Module.glintTimings.frames = []));
for (let i = 0; i < 4; ++i) {
  const board = await waitForGame(page, (d) => d.swap, "a move", 20000);
  await dragMouse(page, board.swap.from, board.swap.to);
  await pause(1500);
}
const play = await page.evaluate(() => Module.glintTimings.frames);
console.log(`frame time, board with swaps: p50 ${percentile(play, 0.5).toFixed(2)} ms, ` +
            `p95 ${percentile(play, 0.95).toFixed(2)} ms (${play.length} frames)`);
console.log("moves left after four swaps: " + (await describe(page)).moves);
await browser.close();
profile.remove();
await served.close();
