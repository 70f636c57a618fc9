// What the page does when the browser lets it down: no WebGL, a download that fails.
import assert from "node:assert/strict";
import {after, before, test} from "node:test";

import {assertClean, firstFrame, inFreshBrowser, openGame, screenshot, serveSite, waitForGame} from "./support.mjs";

let site;

before(async () => {
  site = await serveSite();
});

after(async () => {
  if (site) await site.close();
});

test("without WebGL the page says so and the game still plays", async () => {
  await inFreshBrowser(async (browser) => {
    const page = await openGame(browser, site.url);
    await firstFrame(page);
    await waitForGame(page, (d) => d.screen === "title", "the title drawn without WebGL");
    assert.match(await page.$eval('[data-kind="webgl"]', (e) => e.textContent), /no WebGL/);
    await new Promise((done) => setTimeout(done, 500));
    await screenshot(page, "no-webgl-title");
    assertClean(page);
  }, ["--disable-webgl", "--disable-3d-apis"]);
});

for (const file of ["glint.data", "glint.wasm", "glint.js"]) {
  test("a failed download of " + file + " is said on the page", async () => {
    await inFreshBrowser(async (browser) => {
      const page = await openGame(browser, site.url, undefined, async (p) => {
        await p.setRequestInterception(true);
        p.on("request", (request) => {
          if (request.url().endsWith("/" + file)) request.abort("connectionfailed");
          else request.continue();
        });
      });
      await page.waitForSelector("#fatal:not([hidden])", {timeout: 15000});
      const text = await page.$eval("#fatal-text", (e) => e.textContent);
      assert.match(text, /could not be downloaded|stopped/);
      assert.equal(await page.$eval("#loading", (e) => e.hidden), true);
    });
  });
}

test("a failed download of the sounds is said on the page, and the game plays on without them", async () => {
  await inFreshBrowser(async (browser) => {
    const page = await openGame(browser, site.url, undefined, async (p) => {
      await p.setRequestInterception(true);
      p.on("request", (request) => {
        if (request.url().endsWith("/glint-sound.data")) request.abort("connectionfailed");
        else request.continue();
      });
    });
    await firstFrame(page);
    await page.waitForSelector('[data-kind="sound"]', {timeout: 15000});
    assert.match(await page.$eval('[data-kind="sound"]', (e) => e.textContent), /sounds could not be downloaded/);
    assert.equal(await page.$eval("#fatal", (e) => e.hidden), true);
    await waitForGame(page, (d) => d.screen === "title" && d.running, "the title, still running");
  });
});
