// Playing in the browser: from the title to an accepted swap on level 1's board, once with the
// mouse and once with a finger; the page says nothing wrong on the way.
import assert from "node:assert/strict";
import {test} from "node:test";

import {assertClean, click, describe, dragMouse, dragTouch, firstFrame, openGame,
        screenshot, serveSite, tap, waitForGame, sharedBrowser, walkToBoard} from "./support.mjs";

const shared = sharedBrowser();

const ways = [
  {name: "mouse", press: click, swipe: dragMouse, viewport: {width: 450, height: 800, deviceScaleFactor: 1}},
  {name: "touch", press: tap, swipe: dragTouch,
   viewport: {width: 360, height: 640, deviceScaleFactor: 1, hasTouch: true, isMobile: true}},
];

for (const way of ways) {
  test("title, list, target dialog, board and an accepted swap with the " + way.name, async (t) => {
    const page = await openGame(shared.browser, shared.site.url + "?seed=7", way.viewport);
    t.after(() => page.close());
    await firstFrame(page);
    const board = await walkToBoard(page, way.press, way.name);
    assert.equal(board.level, 1);
    await way.swipe(page, board.swap.from, board.swap.to);
    const moved = await waitForGame(page, (d) => d.moves === board.moves - 1, "one move spent");
    assert.equal(moved.moves, board.moves - 1);
    await new Promise((done) => setTimeout(done, 1500));
    await screenshot(page, way.name + "-after-swap");
    assertClean(page);
  });
}

test("sound waits for the first tap, and the game rests while its page is hidden", async (t) => {
  // Headless Chromium lets any page play; this one is held to the rule of a browser on screen:
  // sound stays suspended until the player first touches the page.
  const page = await openGame(shared.browser, shared.site.url, undefined, (p) => p.evaluateOnNewDocument(() => {
    const Real = window.AudioContext;
    window.AudioContext = class extends Real {
      constructor(...args) {
        super(...args);
        this.suspend();
      }
    };
  }));
  t.after(() => page.close());
  await firstFrame(page);
  // The game opens no sound before the first tap (it would only hold up the first frame).
  await new Promise((done) => setTimeout(done, 500));
  assert.equal(await page.evaluate(() => !!(Module.SDL2 && Module.SDL2.audioContext)), false);
  await click(page, 540, 1200);  // anywhere: the title has nothing there
  await page.waitForFunction(() => Module.SDL2 && Module.SDL2.audioContext &&
                                    Module.SDL2.audioContext.state === "running", {timeout: 5000});
  // The sounds came in their own package after the first frame.
  assert.equal(await page.evaluate(() => FS.analyzePath("/Resources/ipadhd/sound/bgm.mp3").exists), true);

  const before = await describe(page);
  assert.equal(before.running, true);
  const other = await shared.browser.newPage();
  await other.bringToFront();
  await page.waitForFunction(() => document.visibilityState === "hidden", {timeout: 5000});
  assert.equal((await describe(page)).running, false);
  await page.bringToFront();
  await page.waitForFunction(() => document.visibilityState === "visible", {timeout: 5000});
  await waitForGame(page, (d) => d.running, "the game running again");
  await other.close();
  assertClean(page);
});
