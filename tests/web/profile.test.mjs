// The profile in the browser: kept across a reload and a browser restart, one tab at a time, and
// never written over when the browser's storage fails.
import assert from "node:assert/strict";
import {after, before, test} from "node:test";

import {assertClean, firstFrame, inFreshBrowser, launchBrowser, openGame, profileFolder, serveSite,
        waitForGame} from "./support.mjs";

let site;

before(async () => {
  site = await serveSite();
});

after(async () => {
  if (site) await site.close();
});

const kPlayCount = "tilebloom_key_playtimes";

// The profile as the browser stores it: its settings file's keys and values, or null.
function storedProfile(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open("/profile");
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains("FILE_DATA")) {
        db.close();
        resolve(null);
        return;
      }
      const get = db.transaction("FILE_DATA").objectStore("FILE_DATA").get("/profile/settings.txt");
      get.onsuccess = () => {
        db.close();
        if (!get.result) return resolve(null);
        const text = new TextDecoder().decode(get.result.contents);
        const values = {};
        for (const line of text.split("\n")) {
          const eq = line.indexOf("=");
          if (eq > 0 && !line.startsWith("#")) values[line.slice(0, eq)] = line.slice(eq + 1);
        }
        resolve(values);
      };
      get.onerror = () => reject(get.error);
    };
  }));
}

// Waits until the stored play count is `count`.
async function storedPlayCount(page, count) {
  const end = Date.now() + 10000;
  let values = null;
  while (Date.now() < end) {
    values = await storedProfile(page).catch(() => null);
    if (values && values[kPlayCount] === String(count)) return values;
    await new Promise((done) => setTimeout(done, 100));
  }
  throw new Error("the stored play count never became " + count + ": " + JSON.stringify(values));
}

// Opens level 1 straight away (every level start counts one play) and waits for its board.
async function startLevel(browser) {
  const page = await openGame(browser, site.url + "?level=1");
  await firstFrame(page);
  await waitForGame(page, (d) => d.screen === "play", "level 1");
  return page;
}

test("the profile survives a reload and a browser restart", async () => {
  const profile = profileFolder();
  let browser = await launchBrowser(profile.folder);
  try {
    let page = await startLevel(browser);
    await storedPlayCount(page, 1);
    await page.reload({waitUntil: "load"});
    await firstFrame(page);
    await waitForGame(page, (d) => d.screen === "play", "level 1 after the reload");
    await storedPlayCount(page, 2);
    assertClean(page);
    await browser.close();

    browser = await launchBrowser(profile.folder);
    page = await startLevel(browser);
    await storedPlayCount(page, 3);
    assertClean(page);
  } finally {
    await browser.close();
    profile.remove();
  }
});

test("a second tab waits until the first one is closed", async () => {
  await inFreshBrowser(async (browser) => {
    const first = await startLevel(browser);
    await storedPlayCount(first, 1);
    const second = await openGame(browser, site.url + "?level=1");
    await second.waitForSelector('[data-kind="tab"]', {timeout: 5000});
    assert.match(await second.$eval('[data-kind="tab"]', (e) => e.textContent), /already open in another tab/);
    assert.equal(await second.evaluate(() => Module.glintTimings.firstFrame), null);

    await first.close();
    await firstFrame(second);
    await waitForGame(second, (d) => d.screen === "play", "level 1 in the second tab");
    // It started from what the first tab stored, not from a profile of its own.
    await storedPlayCount(second, 2);
    assert.equal(await second.$('[data-kind="tab"]'), null);
    assertClean(second);
  });
});

test("storage that cannot be read: the game plays, says so, and the stored profile stays", async () => {
  await inFreshBrowser(async (browser) => {
    const first = await startLevel(browser);
    await storedPlayCount(first, 1);
    await first.reload({waitUntil: "load"});
    await storedPlayCount(first, 2);
    await first.close();

    // The next visit's first opening of the database fails, as blocked storage does.
    const page = await openGame(browser, site.url + "?level=1", undefined, (p) => p.evaluateOnNewDocument(() => {
      const open = IDBFactory.prototype.open;
      let failed = false;
      IDBFactory.prototype.open = function (...args) {
        if (!failed) {
          failed = true;
          throw new DOMException("storage is blocked", "SecurityError");
        }
        return open.apply(this, args);
      };
    }));
    await firstFrame(page);
    await waitForGame(page, (d) => d.screen === "play", "level 1 without storage");
    assert.match(await page.$eval('[data-kind="storage"]', (e) => e.textContent), /could not be read/);
    await new Promise((done) => setTimeout(done, 500));
    // This visit counts from defaults (1); that is not stored over the real count.
    await storedPlayCount(page, 2);
    await page.close();

    const again = await startLevel(browser);
    await storedPlayCount(again, 3);
  });
});

test("a full storage: the game plays on and the page says progress was not saved", async () => {
  await inFreshBrowser(async (browser) => {
    const page = await openGame(browser, site.url + "?level=1", undefined, (p) => p.evaluateOnNewDocument(() => {
      IDBObjectStore.prototype.put = function () {
        throw new DOMException("the quota is used up", "QuotaExceededError");
      };
    }));
    await firstFrame(page);
    await waitForGame(page, (d) => d.screen === "play" && d.swap, "level 1 waiting for a move");
    await page.waitForSelector('[data-kind="storage"]', {timeout: 5000});
    assert.match(await page.$eval('[data-kind="storage"]', (e) => e.textContent), /storage is full/);
  });
});
