// Start-up glue of the browser build, placed before the game's own JavaScript (--pre-js). The page
// (page.js) makes `Module` first: its canvas, arguments, messages and the language; this adds what
// needs the browser's file system:
// - the profile folder on IndexedDB, loaded before main, stored after every write of the game's
//   settings and when the page is hidden; a profile that could not be read is never written over;
// - one tab at a time owns the profile: a second tab waits until the first one closes;
// - the folders the game reads (resources, profile) and the language, as its environment;
// - the timing hooks: time to the first frame, each frame's own time.

var glintProfileFolder = "/profile";
var glintStorage = {
  mounted: false,  // the profile folder is kept in IndexedDB
  loaded: false,   // its stored contents were read: only then may it be written
  busy: false,     // a store is in flight
  again: false,    // another one was asked for meanwhile
  failed: false,   // the last store failed (its message is up)
};

function glintNotice(kind, text) {
  if (Module["glintNotice"]) Module["glintNotice"](kind, text);
}

// Copies the profile folder to IndexedDB, one store at a time (the browser's file system warns of
// overlapping ones). IndexedDB writes the changed files in one transaction: all or nothing.
function glintStoreData() {
  if (!glintStorage.loaded) return;
  if (glintStorage.busy) {
    glintStorage.again = true;
    return;
  }
  glintStorage.busy = true;
  FS.syncfs(false, function (error) {
    glintStorage.busy = false;
    if (error) {
      glintStorage.failed = true;
      const full = String(error && (error.name || error.message || error)).indexOf("Quota") >= 0;
      glintNotice("storage", full ? "Progress could not be saved: this site's storage is full. " +
                                        "Free some space in the browser's settings."
                                  : "Progress could not be saved (" + String(error) + ").");
    } else if (glintStorage.failed) {
      glintStorage.failed = false;
      glintNotice("storage", "");
    }
    if (glintStorage.again) {
      glintStorage.again = false;
      glintStoreData();
    }
  });
}
Module["glintStoreData"] = glintStoreData;

// Reads the stored profile into the folder, then lets main start.
function glintLoadProfile() {
  try {
    FS.mkdir(glintProfileFolder);
  } catch (e) {
    // already there
  }
  if (typeof indexedDB === "undefined" || !indexedDB) {
    glintNotice("storage", "This browser keeps no storage for this page: the game plays, but progress " +
                           "is not saved.");
    return;
  }
  try {
    FS.mount(IDBFS, {}, glintProfileFolder);
    glintStorage.mounted = true;
  } catch (e) {
    glintNotice("storage", "Progress cannot be saved here (" + String(e) + ").");
    return;
  }
  addRunDependency("glint-profile");
  FS.syncfs(true, function (error) {
    if (error) {
      // Blocked or broken storage: play from an empty profile held in memory, and never store it,
      // so whatever the browser holds is not overwritten with defaults.
      glintNotice("storage", "Saved progress could not be read, so nothing is saved in this visit (" +
                             String(error) + ").");
    } else {
      glintStorage.loaded = true;
      if (navigator.storage && navigator.storage.persist) {
        // Ask the browser not to clear the profile when space runs short; a refusal changes nothing.
        navigator.storage.persist().catch(function () {});
      }
    }
    removeRunDependency("glint-profile");
  });
}

// Holds the profile for this tab for as long as it is open. Where the browser has no locks (a page
// served without https from elsewhere than this machine) every tab plays and saves on its own.
function glintClaimProfile(then) {
  if (!navigator.locks || !navigator.locks.request) {
    then();
    return;
  }
  let waiting = false;
  const hold = function (lock) {
    if (!lock) {
      waiting = true;
      glintNotice("tab", "Glint Cascade is already open in another tab or window. It starts here " +
                         "as soon as that one is closed.");
      navigator.locks.request("glint-cascade-profile", hold);
      return undefined;
    }
    if (waiting) glintNotice("tab", "");
    then();
    return new Promise(function () {});  // kept until the page goes
  };
  navigator.locks.request("glint-cascade-profile", {ifAvailable: true}, hold).catch(function (e) {
    glintNotice("tab", "");
    then();
  });
}

Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  ENV["GLINT_RESOURCES"] = "/Resources";
  ENV["GLINT_DATA_DIR"] = glintProfileFolder;
  ENV["LANG"] = Module["glintChinese"] ? "zh_CN.UTF-8" : "en_US.UTF-8";
  addRunDependency("glint-tab");
  glintClaimProfile(function () {
    glintLoadProfile();
    removeRunDependency("glint-tab");
  });
});

// Stores once more when the page is hidden or left (the game has stored every change already;
// this catches a store that was still waiting).
document.addEventListener("visibilitychange", function () {
  if (document.visibilityState === "hidden") glintStoreData();
});
window.addEventListener("pagehide", glintStoreData);

// Timing: milliseconds from the start of the page to the start of main (everything downloaded,
// the profile read) and to the end of the first frame, and the last frames' own times (the game's work and drawing, not the wait for the next animation frame).
Module["glintTimings"] = {mainStart: null, firstFrame: null, frames: []};
Module["onRuntimeInitialized"] = function () {
  Module["glintTimings"].mainStart = performance.now();
};
Module["glintFrameDone"] = function (milliseconds) {
  const timings = Module["glintTimings"];
  if (timings.firstFrame === null) {
    timings.firstFrame = performance.now();
    if (Module["glintFirstFrame"]) Module["glintFirstFrame"]();
  }
  timings.frames.push(milliseconds);
  if (timings.frames.length > 1200) timings.frames.splice(0, 600);
};

// The sounds come in a data package of their own, fetched after the first frame (page.js):
// glintWhenSoundsReady(then) calls `then` once they are in the file system, at once if they are.
// The audio device opens through it on the player's first tap, so no sound is missing when the
// game first plays one.
var glintSounds = {ready: false, waiting: []};
Module["glintWhenSoundsReady"] = function (then) {
  if (glintSounds.ready) then();
  else glintSounds.waiting.push(then);
};
Module["glintSoundsArrived"] = function () {
  if (glintSounds.ready) return;
  glintSounds.ready = true;
  const waiting = glintSounds.waiting;
  glintSounds.waiting = [];
  for (const then of waiting) then();
};

// What the game shows: {"screen": "title" | "list" | "play" | "other", "level", "moves"}.
Module["glintDescribe"] = function () {
  return JSON.parse(UTF8ToString(Module["_glint_describe"]()));
};
