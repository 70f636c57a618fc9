// The page around the browser build: reads the start-up options from the address, picks the
// language, checks for WebGL, shows the loading bar and the page's messages, then loads the data
// and the game (glint.data.js, glint-cn.data.js for a simplified-Chinese browser, glint.js) while
// the game's code (glint.wasm) compiles, and the sounds (glint-sound.data.js) after the first frame.
(function () {
  "use strict";

  const kPassingNoticeMs = 12000;
  const params = new URLSearchParams(window.location.search);
  const loading = document.getElementById("loading");
  const barFill = document.getElementById("bar-fill");
  const loadingText = document.getElementById("loading-text");
  const notices = document.getElementById("notices");
  const canvas = document.getElementById("canvas");

  // Messages to the player, one per kind; an empty text takes that kind's message away.
  function notice(kind, text) {
    let line = notices.querySelector('[data-kind="' + kind + '"]');
    if (!text) {
      if (line) line.remove();
      return;
    }
    if (!line) {
      line = document.createElement("div");
      line.className = "notice";
      line.dataset.kind = kind;
      notices.appendChild(line);
    }
    line.textContent = text;
  }
  // A message that needs nothing of the player leaves after a while.
  function passingNotice(kind, text) {
    notice(kind, text);
    setTimeout(function () {
      notice(kind, "");
    }, kPassingNoticeMs);
  }

  let stopped = false;
  function fatal(text) {
    if (stopped) return;
    stopped = true;
    loading.hidden = true;
    document.getElementById("fatal-text").textContent = text;
    document.getElementById("fatal").hidden = false;
  }
  document.getElementById("fatal-reload").addEventListener("click", function () {
    window.location.reload();
  });

  // Start-up options from the address: ?level=3&seed=1, also host=none and demo-ads. Each value
  // goes to the game as its own argument, which checks it like a command-line option.
  const args = [];
  for (const key of ["level", "seed", "host", "gallery"]) {
    const value = params.get(key);
    if (value !== null) args.push("--" + key, value);
  }
  if (params.has("demo-ads")) args.push("--demo-ads");

  // Simplified Chinese: zh, zh-CN, zh-SG, zh-Hans-*; not zh-TW, zh-HK or zh-Hant. ?lang= overrides.
  const language = params.get("lang") || (navigator.languages && navigator.languages[0]) ||
                   navigator.language || "";
  const chinese = /^zh(-(cn|sg|hans)(-.*)?)?$/i.test(language);
  if (chinese) document.documentElement.lang = "zh-Hans";

  // Whether the game draws through WebGL shows on its own canvas once the first frame is drawn
  // (asking for the canvas's WebGL context gives the one the game made, or none beside a 2-D one).
  // A probe canvas of its own would cost a second context, half a second with software drawing.
  function drawsWithWebGL() {
    try {
      return !!(canvas.getContext("webgl2") || canvas.getContext("webgl"));
    } catch (e) {
      return false;
    }
  }

  function progress(fraction, text) {
    const percent = Math.max(0, Math.min(100, Math.round(fraction * 100)));
    barFill.style.width = percent + "%";
    loading.setAttribute("aria-valuenow", String(percent));
    if (text) loadingText.textContent = text;
  }

  // The game's code is fetched and compiled at once, while the data and the scripts download; the
  // browser compiles it as it arrives. A server that gives .wasm another type than
  // application/wasm gets a second, plain download.
  const kWasm = "glint.wasm";
  function compileGame() {
    const plain = function () {
      return fetch(kWasm, {credentials: "same-origin"}).then(function (response) {
        if (!response.ok) throw new Error(kWasm + ": http " + response.status);
        return response.arrayBuffer();
      }).then(function (bytes) {
        return WebAssembly.compile(bytes);
      });
    };
    if (!WebAssembly.compileStreaming) return plain();
    return WebAssembly.compileStreaming(fetch(kWasm, {credentials: "same-origin"})).catch(plain);
  }
  const compiled = compileGame();
  compiled.catch(function (error) {
    fatal("The game could not be downloaded completely (" + String(error) + "). Check the " +
          "connection and reload.");
  });

  window.Module = {
    canvas: canvas,
    // The game's code from the compilation started above.
    instantiateWasm: function (imports, done) {
      compiled.then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) {
          done(instance, module);
        }, function (error) {
          fatal("The game stopped: " + String(error) + ". Reloading the page may help.");
        });
      });
      return {};
    },
    arguments: args,
    glintChinese: chinese,
    // The game's log lines are its own information, not the page's errors.
    print: function (text) {
      console.log(text);
    },
    printErr: function (text) {
      console.log(text);
    },
    setStatus: function (text) {
      const bytes = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (bytes && Number(bytes[2]) > 0) {
        const done = Number(bytes[1]);
        const total = Number(bytes[2]);
        progress(done / total, "Loading… " + (done / 1048576).toFixed(1) + " of " +
                               (total / 1048576).toFixed(1) + " MB");
      }
    },
    monitorRunDependencies: function (left) {
      if (left !== 0) return;
      if (!soundsAsked) progress(1, "Starting…");
      else if (Module.glintSoundsArrived) Module.glintSoundsArrived();
    },
    onAbort: function (what) {
      fatal("The game stopped: " + String(what) + ". Reloading the page may help.");
    },
    glintNotice: notice,
    glintFirstFrame: function () {
      loading.hidden = true;
      canvas.focus();
      loadSounds();
      if (!drawsWithWebGL()) {
        passingNotice("webgl", "This browser gives the page no WebGL, so the game draws without it, " +
                               "slowly. Turning on hardware acceleration in the browser's settings helps.");
      }
    },
  };

  // The sounds, after the first frame: the game plays without them if they cannot be had.
  let soundsAsked = false;
  function soundsFailed() {
    passingNotice("sound", "The game's sounds could not be downloaded, so it plays without them.");
  }
  function loadSounds() {
    if (soundsAsked) return;
    soundsAsked = true;
    const script = document.createElement("script");
    script.src = "glint-sound.data.js";
    script.onerror = soundsFailed;
    document.body.appendChild(script);
  }

  // A download that fails throws (or rejects) outside any caller: the page says so instead of
  // waiting for ever.
  function failedDownload(text) {
    if (/glint-sound/.test(text)) {
      soundsFailed();
      return;
    }
    if (/NetworkError|: http|Failed to fetch|Not Found|wasm binary/i.test(text)) {
      fatal("The game could not be downloaded completely (" + text + "). Check the connection " +
            "and reload.");
    }
  }
  window.addEventListener("error", function (event) {
    failedDownload(String((event && (event.message || event.error)) || ""));
  });
  window.addEventListener("unhandledrejection", function (event) {
    const reason = event && event.reason;
    failedDownload(String((reason && (reason.message || reason)) || ""));
  });

  function load(src) {
    const script = document.createElement("script");
    script.src = src;
    script.async = false;  // in the order added: the data first, then the game
    script.onerror = function () {
      fatal("The game could not be downloaded completely (" + src + " is missing). Check the " +
            "connection and reload.");
    };
    document.body.appendChild(script);
  }
  load("glint.data.js");
  if (chinese) load("glint-cn.data.js");
  load("glint.js");
})();
