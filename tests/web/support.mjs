// What the browser tests share: the served build, a headless Chromium on its own profile folder,
// the game's probe, and taps and swipes in the game's design units.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {fileURLToPath} from "node:url";

import {after, before} from "node:test";

import puppeteer from "puppeteer-core";

import {serverAddress, startServer} from "../../web/serve.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, "../..");
export const site = process.env.GLINT_WEB_SITE || path.join(root, "build-web/site");
export const shots = process.env.GLINT_WEB_SHOTS || path.join(root, "build-web/screenshots");

const kDesignWidth = 1080;
const kChromium = process.env.CHROMIUM || "/usr/bin/chromium";

// Serves the build for the whole test file; close() stops it.
export async function serveSite() {
  if (!fs.existsSync(path.join(site, "glint.wasm"))) {
    throw new Error("no browser build in " + site + ": run scripts/build-web.sh first");
  }
  const server = await startServer(site, 0);
  return {url: serverAddress(server), close: () => new Promise((done) => server.close(done))};
}

// A fresh folder for a browser's profile (IndexedDB lives there); removed with remove().
export function profileFolder() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "glint-web-"));
  return {folder, remove: () => fs.rmSync(folder, {recursive: true, force: true})};
}

// Starts headless Chromium with software WebGL. Sound starts only after a tap, as for a player.
export function launchBrowser(userDataDir, extraArgs = []) {
  return puppeteer.launch({
    executablePath: kChromium,
    headless: true,
    userDataDir,
    args: [
      "--no-sandbox",  // the tests may run as root
      "--use-angle=swiftshader",
      "--enable-unsafe-swiftshader",
      "--ignore-gpu-blocklist",
      "--autoplay-policy=user-gesture-required",
      "--mute-audio",
      "--no-first-run",
      "--no-default-browser-check",
      ...extraArgs,
    ],
  });
}

// Runs `body(browser)` in a browser of its own on a fresh profile, then closes both.
export async function inFreshBrowser(body, extraArgs = []) {
  const profile = profileFolder();
  const browser = await launchBrowser(profile.folder, extraArgs);
  try {
    return await body(browser);
  } finally {
    await browser.close();
    profile.remove();
  }
}

// One served build and one browser on a fresh profile for all the tests of a file: `shared.site`
// and `shared.browser` are there once its tests start.
export function sharedBrowser() {
  const shared = {site: null, browser: null};
  let profile = null;
  before(async () => {
    shared.site = await serveSite();
    profile = profileFolder();
    shared.browser = await launchBrowser(profile.folder);
  });
  after(async () => {
    if (shared.browser) await shared.browser.close();
    if (shared.site) await shared.site.close();
    if (profile) profile.remove();
  });
  return shared;
}

// Opens the game at `url` in a new page of `browser` with the given viewport, and records what the
// page reports as an error (console errors, uncaught exceptions, failed requests).
export async function openGame(browser, url, viewport = {width: 450, height: 800, deviceScaleFactor: 1},
                               before = null) {
  const page = await browser.newPage();
  page.glintErrors = [];
  page.glintLog = [];
  page.on("console", (message) => {
    if (message.type() === "error") page.glintErrors.push("console: " + message.text());
    else page.glintLog.push(message.text());
  });
  page.on("pageerror", (error) => page.glintErrors.push("page: " + error.message));
  page.on("requestfailed", (request) => page.glintErrors.push("request: " + request.url()));
  page.on("response", (response) => {
    if (response.status() >= 400) page.glintErrors.push("response " + response.status() + ": " + response.url());
  });
  await page.setViewport(viewport);
  if (before) await before(page);
  await page.goto(url, {waitUntil: "load"});
  return page;
}

// The game's own complaints in its log (a missing file, a picture that did not load, a bug).
const kComplaint = /not found|cannot|did not load|bug|failed/i;

// Fails when the page reported an error or the game logged a complaint.
export function assertClean(page) {
  const complaints = page.glintLog.filter((line) => kComplaint.test(line));
  if (page.glintErrors.length || complaints.length) {
    throw new Error("the page reported: " + JSON.stringify([...page.glintErrors, ...complaints], null, 1));
  }
}

// Waits until the game has drawn its first frame.
export async function firstFrame(page, timeout = 30000) {
  await page.waitForFunction(() => window.Module && Module.glintTimings && Module.glintTimings.firstFrame !== null,
                             {timeout});
}

// The game's own account of its screen: {screen, level, moves, swap}.
export function describe(page) {
  return page.evaluate(() => Module.glintDescribe());
}

// Waits until describe() satisfies `test`; gives the last description.
export async function waitForGame(page, test, what, timeout = 15000) {
  const end = Date.now() + timeout;
  let last = null;
  while (Date.now() < end) {
    last = await describe(page);
    if (test(last)) return last;
    await new Promise((done) => setTimeout(done, 100));
  }
  throw new Error("timed out waiting for " + what + "; the game shows " + JSON.stringify(last));
}

// Where a point of the design space (origin bottom-left, 1080 wide) is on the page.
export async function pagePoint(page, x, y) {
  const box = await page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height};
  });
  const scale = box.width / kDesignWidth;
  return {x: box.left + x * scale, y: box.top + box.height - y * scale};
}

// A click of the mouse at a design point.
export async function click(page, x, y) {
  const at = await pagePoint(page, x, y);
  await page.mouse.click(at.x, at.y, {delay: 40});
}

// A swipe with the mouse between two design points.
export async function dragMouse(page, from, to) {
  const a = await pagePoint(page, from[0], from[1]);
  const b = await pagePoint(page, to[0], to[1]);
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  await page.mouse.move((a.x + b.x) / 2, (a.y + b.y) / 2, {steps: 3});
  await page.mouse.move(b.x, b.y, {steps: 3});
  await page.mouse.up();
}

// A tap of one finger at a design point.
export async function tap(page, x, y) {
  const at = await pagePoint(page, x, y);
  await page.touchscreen.tap(at.x, at.y);
}

// A swipe of one finger between two design points.
export async function dragTouch(page, from, to) {
  const a = await pagePoint(page, from[0], from[1]);
  const b = await pagePoint(page, to[0], to[1]);
  await page.touchscreen.touchStart(a.x, a.y);
  for (let i = 1; i <= 4; ++i) await page.touchscreen.touchMove(a.x + (b.x - a.x) * i / 4, a.y + (b.y - a.y) * i / 4);
  await page.touchscreen.touchEnd();
}

// Saves what the page shows, for review by eye, as build-web/screenshots/NAME.png.
export async function screenshot(page, name) {
  fs.mkdirSync(shots, {recursive: true});
  await page.screenshot({path: path.join(shots, name + ".png")});
}

// The title's play button, level 1 on the list, the target dialog's play button (design units).
export const kTitlePlay = [540, 520];
export const kListLevel1 = [255, 1514];
export const kTargetPlay = [540, 420];

const pause = (ms) => new Promise((done) => setTimeout(done, ms));

// From the title through the level list and level 1's target dialog to its board, pressing with
// `press` (click or tap) and keeping a screenshot of each step as PREFIX-STEP.png; gives the
// board's description once it waits for a move.
export async function walkToBoard(page, press, prefix) {
  await waitForGame(page, (d) => d.screen === "title" && !d.fading, "the title");
  await pause(300);
  await screenshot(page, prefix + "-title");
  await press(page, ...kTitlePlay);
  await waitForGame(page, (d) => d.screen === "list" && !d.fading, "the level list");
  await pause(600);  // the list's own entrance
  await screenshot(page, prefix + "-list");
  await press(page, ...kListLevel1);
  await waitForGame(page, (d) => d.screen === "list" && d.dialog, "level 1's target dialog");
  await pause(600);  // the dialog pops in
  await screenshot(page, prefix + "-target");
  await press(page, ...kTargetPlay);
  const board = await waitForGame(page, (d) => d.screen === "play" && d.swap, "the board waiting for a move", 20000);
  await screenshot(page, prefix + "-board");
  return board;
}
