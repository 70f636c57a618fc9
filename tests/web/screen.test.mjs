// The page on different screens: a 2× density screen gets a canvas of twice the pixels (crisp, not
// stretched), and any window shape keeps the whole 9:16 game, every button within reach.
import assert from "node:assert/strict";
import {test} from "node:test";

import {assertClean, click, firstFrame, kTitlePlay, openGame, screenshot, sharedBrowser,
        waitForGame} from "./support.mjs";

const shared = sharedBrowser();

// The canvas's place on the page and the size of its picture in pixels.
function canvasBox(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    const r = canvas.getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height, pixelsWide: canvas.width,
            pixelsHigh: canvas.height, viewWidth: window.innerWidth, viewHeight: window.innerHeight};
  });
}

// The canvas lies wholly inside the window, in the game's 9:16 shape, and its picture has one
// pixel per device pixel.
function assertFits(box, density, what) {
  assert.ok(box.left >= 0 && box.top >= 0, what + ": " + JSON.stringify(box));
  assert.ok(box.left + box.width <= box.viewWidth + 0.5 && box.top + box.height <= box.viewHeight + 0.5,
            what + ": " + JSON.stringify(box));
  assert.ok(Math.abs(box.width / box.height - 9 / 16) < 0.01, what + ": " + JSON.stringify(box));
  assert.ok(Math.abs(box.pixelsWide - box.width * density) <= 2, what + ": " + JSON.stringify(box));
  assert.ok(Math.abs(box.pixelsHigh - box.height * density) <= 2, what + ": " + JSON.stringify(box));
}

test("a 2x density screen gets a picture of twice the pixels", async () => {
  const page = await openGame(shared.browser, shared.site.url, {width: 450, height: 800, deviceScaleFactor: 2});
  await firstFrame(page);
  await waitForGame(page, (d) => d.screen === "title", "the title");
  await new Promise((done) => setTimeout(done, 500));
  const box = await canvasBox(page);
  assertFits(box, 2, "2x");
  assert.equal(box.pixelsWide, 900);
  await screenshot(page, "density-2x-title");
  assertClean(page);
  await page.close();
});

test("resizing the window keeps the game whole and its buttons working", async () => {
  const page = await openGame(shared.browser, shared.site.url, {width: 450, height: 800, deviceScaleFactor: 1});
  await firstFrame(page);
  await waitForGame(page, (d) => d.screen === "title", "the title");
  for (const [width, height] of [[900, 500], [320, 900], [1280, 720]]) {
    await page.setViewport({width, height, deviceScaleFactor: 1});
    await new Promise((done) => setTimeout(done, 400));
    assertFits(await canvasBox(page), 1, width + "x" + height);
  }
  await screenshot(page, "resized-1280x720-title");
  // The play button at the new size leads on to the level list.
  await click(page, ...kTitlePlay);
  await waitForGame(page, (d) => d.screen === "list", "the level list after resizing");
  await new Promise((done) => setTimeout(done, 900));
  await screenshot(page, "resized-1280x720-list");
  assertClean(page);
  await page.close();
});

test("the simplified-Chinese assets are fetched for a Chinese browser only", async () => {
  const fetched = async (languages) => {
    const urls = [];
    const page = await openGame(shared.browser, shared.site.url, undefined, (p) => {
      p.on("response", (response) => urls.push(response.url().split("/").pop()));
      return p.evaluateOnNewDocument((list) => {
        Object.defineProperty(navigator, "languages", {get: () => list});
        Object.defineProperty(navigator, "language", {get: () => list[0]});
      }, languages);
    });
    await firstFrame(page);
    await waitForGame(page, (d) => d.screen === "title" && !d.fading, "the title");
    await new Promise((done) => setTimeout(done, 500));
    await screenshot(page, "language-" + languages[0] + "-title");
    assertClean(page);
    const lang = await page.evaluate(() => document.documentElement.lang);
    await page.close();
    return {chinese: urls.includes("glint-cn.data"), lang};
  };
  assert.deepEqual(await fetched(["zh-CN", "zh"]), {chinese: true, lang: "zh-Hans"});
  assert.deepEqual(await fetched(["zh-TW"]), {chinese: false, lang: "en"});
  assert.deepEqual(await fetched(["en-GB", "zh-CN"]), {chinese: false, lang: "en"});
});
