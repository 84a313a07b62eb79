// The web page's front end: it owns the window, the one timer, the input and full screen, and turns
// them into calls of the saver compiled to WebAssembly (calyx.js); every rule is the saver's.
//
// Implemented: the scene at device pixels, re-laid out on a new window size; a timer that sleeps as
// long as the saver's clock says, only the changed boxes put on the canvas, no ticks while the tab is hidden;
// saver mode (full screen, no pointer, activity ends it); the setup picture with its links, close
// box and drag; the speed from localStorage or ?priority=; stills (?seed=&frame=) and ?preview.
// Not implemented: the password (the browser locks nothing, so none is asked), the change-password
// mode, other monitors (a page sees one screen).
// Known differences: Esc is the browser's own key in full screen and leaves it at once; the setup
// picture's transparent corners take clicks.
'use strict';

(() => {
  const scene = document.getElementById('scene');
  const failureLine = document.getElementById('failure');
  const problemLine = document.getElementById('problem');
  const setupButton = document.getElementById('setup-button');
  const setupBox = document.getElementById('setup');
  const setupCanvas = document.getElementById('setup-picture');
  const params = new URLSearchParams(location.search);

  let wasm = null;  // the module's exports, once loaded
  let codes = null;  // the numbers the module passes and takes (calyx_codes)
  let clockTimer = 0;
  let saving = false;
  let still = null;  // {seed, frame} for a still
  let imageData = null;
  // Where the canvas sits in the window, in device pixels.
  let sceneLeft = 0;
  let sceneTop = 0;

  function setState(state) {
    document.body.dataset.state = state;
  }

  function fail(text) {
    clearTimeout(clockTimer);
    failureLine.textContent = text;
    failureLine.hidden = false;
    scene.hidden = true;
    setState('failed');
  }

  function showProblem(text) {
    problemLine.textContent = text;
    problemLine.hidden = text === '';
  }

  function text(pointer) {
    return wasm.UTF8ToString(pointer);
  }

  // Calls fn with the texts copied into the module's memory (null stays null).
  function withTexts(texts, fn) {
    const pointers = texts.map((t) => {
      if (t === null) return 0;
      const size = wasm.lengthBytesUTF8(t) + 1;
      const at = wasm._malloc(size);
      wasm.stringToUTF8(t, at, size);
      return at;
    });
    try {
      return fn(...pointers);
    } finally {
      pointers.forEach((p) => p && wasm._free(p));
    }
  }

  // A picture of the module's memory as the canvas takes it; made again when the memory grew or
  // the pixels moved.
  function pictureAt(pointer, width, height) {
    const bytes = new Uint8ClampedArray(wasm.HEAPU8.buffer, pointer, width * height * 4);
    return new ImageData(bytes, width, height);
  }

  function canvasPicture() {
    const pointer = wasm._calyx_canvas();
    if (!imageData || imageData.data.buffer !== wasm.HEAPU8.buffer || imageData.data.byteOffset !== pointer) {
      imageData = pictureAt(pointer, scene.width, scene.height);
    }
    return imageData;
  }

  // Opaque, and drawn without waiting for the page's next paint: the frames are the saver's own.
  function sceneContext() {
    return scene.getContext('2d', { alpha: false, desynchronized: true });
  }

  function putChangedBoxes() {
    const picture = canvasPicture();
    const context = sceneContext();
    const count = wasm._calyx_box_count();
    const boxes = new Int32Array(wasm.HEAPU8.buffer, wasm._calyx_boxes(), 4 * count);
    for (let i = 0; i < 4 * count; i += 4) {
      context.putImageData(picture, 0, 0, boxes[i], boxes[i + 1], boxes[i + 2], boxes[i + 3]);
    }
  }

  function putWholeFrame() {
    wasm._calyx_whole_frame();
    putChangedBoxes();
  }

  // The canvas at device pixels, at the size the scene takes on the window's (held to a monitor's
  // aspect, centred), and the scene started afresh at that size.
  function layOut() {
    const ratio = window.devicePixelRatio || 1;
    const screenWidth = Math.max(1, Math.round(window.innerWidth * ratio));
    const screenHeight = Math.max(1, Math.round(window.innerHeight * ratio));
    const width = wasm._calyx_scene_width(screenWidth, screenHeight);
    const height = wasm._calyx_scene_height(screenWidth, screenHeight);
    sceneLeft = Math.floor((screenWidth - width) / 2);
    sceneTop = Math.floor((screenHeight - height) / 2);
    scene.style.left = `${sceneLeft / ratio}px`;
    scene.style.top = `${sceneTop / ratio}px`;
    scene.style.width = `${width / ratio}px`;
    scene.style.height = `${height / ratio}px`;
    if (scene.width === width && scene.height === height && imageData) return;
    scene.width = width;
    scene.height = height;
    imageData = null;
    if (still) wasm._calyx_seed(still.seed);
    if (wasm._calyx_start(width, height) !== 0) {
      fail(`The scene cannot start: ${text(wasm._calyx_failure())}`);
      return;
    }
    if (still) {
      for (let i = 0; i < still.frame; i++) {
        if (wasm._calyx_tick() < 0) {
          fail(`A frame failed: ${text(wasm._calyx_failure())}`);
          return;
        }
      }
    }
    putWholeFrame();
    if (still) setState('still');
  }

  let layOutPending = false;
  function layOutSoon() {
    if (layOutPending) return;
    layOutPending = true;
    requestAnimationFrame(() => {
      layOutPending = false;
      if (document.body.dataset.state !== 'failed') layOut();
    });
  }

  // The saver's clock, as whole milliseconds that wrap as its count does.
  function now() {
    return Math.floor(performance.now()) >>> 0;
  }

  function scheduleClock() {
    clearTimeout(clockTimer);
    if (!document.hidden && !still) clockTimer = setTimeout(clockTick, wasm._calyx_wait(now()));
  }

  function clockTick() {
    const result = wasm._calyx_clock(now());
    if (result < 0) {
      fail(`A frame failed: ${text(wasm._calyx_failure())}`);
      return;
    }
    if (result & codes.clock.frame) putChangedBoxes();
    if (result & codes.clock.ended) leaveSaverMode();
    scheduleClock();
  }

  // Saver mode: full screen and no pointer until activity ends it; the scene goes on afterwards.
  function enterSaverMode() {
    if (saving || still) return;
    saving = true;
    document.body.classList.add('saving');
    wasm._calyx_watch();
    const request = document.documentElement.requestFullscreen?.();
    if (request) request.catch(() => {});
    setState('saving');
  }

  function leaveSaverMode() {
    if (!saving) return;
    saving = false;
    wasm._calyx_stop_watching();
    document.body.classList.remove('saving');
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    setState('running');
  }

  function watchInput() {
    scene.addEventListener('click', enterSaverMode);
    window.addEventListener('keydown', (event) => {
      if (event.target === setupButton || setupBox.contains(event.target)) return;
      if (!saving) {
        // Tab and the modifiers stay the keyboard's way to the Setup button and the browser's keys.
        const modifier = ['Shift', 'Control', 'Alt', 'Meta', 'Tab'].includes(event.key);
        if (!modifier && !event.ctrlKey && !event.altKey && !event.metaKey) enterSaverMode();
        return;
      }
      // Which keys count is the saver's rule.
      withTexts([event.key], (key) => wasm._calyx_key(key));
      event.preventDefault();
    });
    window.addEventListener('pointermove', (event) => {
      if (!saving) return;
      const ratio = window.devicePixelRatio || 1;
      const x = Math.floor(event.clientX * ratio) - sceneLeft;
      const y = Math.floor(event.clientY * ratio) - sceneTop;
      if (x < 0 || y < 0 || x >= scene.width || y >= scene.height) wasm._calyx_mouse_move_elsewhere();
      else wasm._calyx_mouse_move(x, y, scene.width, scene.height);
    });
    document.addEventListener('fullscreenchange', () => {
      if (!document.fullscreenElement) leaveSaverMode();
    });
    document.addEventListener('visibilitychange', () => {
      if (document.hidden) {
        clearTimeout(clockTimer);
      } else if (!still) {
        putWholeFrame();
        scheduleClock();
      }
    });
    window.addEventListener('resize', layOutSoon);
  }

  // The setup picture: its shape, its two links and its close box, dragged as the setup window is.
  function openSetup() {
    if (!setupBox.hidden) return;
    const pixels = wasm._calyx_setup_picture();
    if (!pixels) {
      showProblem(`Setup cannot be shown: ${text(wasm._calyx_failure())}`);
      return;
    }
    const width = wasm._calyx_setup_width();
    const height = wasm._calyx_setup_height();
    setupCanvas.width = width;
    setupCanvas.height = height;
    setupCanvas.getContext('2d').putImageData(pictureAt(pixels, width, height), 0, 0);
    setupBox.style.left = `${wasm._calyx_setup_left(window.innerWidth, window.innerHeight)}px`;
    setupBox.style.top = `${wasm._calyx_setup_top(window.innerWidth, window.innerHeight)}px`;
    setupBox.hidden = false;
  }

  function closeSetup() {
    setupBox.hidden = true;
    if (location.hash === '#setup') history.replaceState(null, '', location.pathname + location.search);
  }

  function placeLinks() {
    const box = wasm._malloc(16);
    try {
      for (const [which, link] of [[0, 'dealer'], [1, 'maker']]) {
        const element = document.getElementById(link);
        element.href = text(wasm._calyx_setup_link(which, box));
        const [left, top, width, height] = new Int32Array(wasm.HEAPU8.buffer, box, 4);
        Object.assign(element.style, { left: `${left}px`, top: `${top}px`, width: `${width}px`, height: `${height}px` });
      }
    } finally {
      wasm._free(box);
    }
  }

  function watchSetup() {
    placeLinks();
    let opened = '';  // the address the last event asked to open
    // The page's button numbers to the saver's.
    const buttons = { 0: codes.button.left, 2: codes.button.right, 1: codes.button.middle };
    const send = (kind, event) => {
      const x = Math.floor(event.clientX - setupBox.offsetLeft);
      const y = Math.floor(event.clientY - setupBox.offsetTop);
      const action = wasm._calyx_setup_mouse(kind, buttons[event.button] ?? codes.button.left, x, y,
        setupBox.offsetLeft, setupBox.offsetTop);
      if (action & codes.setup.move) {
        setupBox.style.left = `${wasm._calyx_setup_move_left()}px`;
        setupBox.style.top = `${wasm._calyx_setup_move_top()}px`;
      }
      opened = action & codes.setup.open ? text(wasm._calyx_setup_address()) : '';
      // After the link's own click, which opens the address in a new tab.
      if (action & codes.setup.close) setTimeout(closeSetup, 0);
      setupBox.style.cursor = wasm._calyx_setup_hand_at(x, y) ? 'pointer' : 'default';
    };
    setupBox.addEventListener('pointerdown', (event) => {
      setupBox.setPointerCapture(event.pointerId);
      send(codes.event.press, event);
      event.preventDefault();
    });
    setupBox.addEventListener('pointermove', (event) => send(codes.event.move, event));
    setupBox.addEventListener('pointerup', (event) => send(codes.event.release, event));
    setupBox.addEventListener('click', (event) => {
      event.stopPropagation();
      const link = event.target.closest('a');
      if (link && link.href !== opened) event.preventDefault();
    });
    setupButton.addEventListener('click', (event) => {
      event.stopPropagation();
      openSetup();
    });
    window.addEventListener('hashchange', () => {
      if (location.hash === '#setup') openSetup();
    });
    if (location.hash === '#setup') openSetup();
  }

  function chooseSpeed() {
    withTexts([params.get('priority')], (v) => wasm._calyx_choose_speed(v));
    showProblem(text(wasm._calyx_speed_problem()));
  }

  function showPreview() {
    document.body.classList.add('preview');
    const pixels = wasm._calyx_preview();
    if (!pixels) {
      fail(`The preview cannot be shown: ${text(wasm._calyx_failure())}`);
      return;
    }
    const width = wasm._calyx_preview_width();
    const height = wasm._calyx_preview_height();
    const ratio = window.devicePixelRatio || 1;
    scene.width = width;
    scene.height = height;
    scene.style.width = `${width / ratio}px`;
    scene.style.height = `${height / ratio}px`;
    sceneContext().putImageData(pictureAt(pixels, width, height), 0, 0);
    setState('preview');
  }

  // A whole number for ?seed= and ?frame=, or null when it is not one.
  function count(name) {
    const value = params.get(name);
    return /^[0-9]{1,10}$/.test(value ?? '') && Number(value) <= 0xFFFFFFFF ? Number(value) : null;
  }

  function run() {
    const midnight = new Date();
    midnight.setHours(0, 0, 0, 0);
    wasm._calyx_seed(Date.now() - midnight.getTime());
    if (params.has('preview')) {
      showPreview();
      return;
    }
    chooseSpeed();
    if (params.has('seed') || params.has('frame')) {
      const seed = count('seed');
      const frame = count('frame');
      if (seed === null || frame === null) {
        fail('A still needs ?seed=S&frame=N, each a whole number.');
        return;
      }
      still = { seed, frame };
    }
    watchInput();
    watchSetup();
    layOut();
    if (document.body.dataset.state === 'failed' || still) return;
    setState('running');
    wasm._calyx_start_clock(now());
    scheduleClock();
  }

  async function fetchAsset(name) {
    let response;
    try {
      response = await fetch(name);
    } catch (e) {
      throw new Error(`${name} cannot be loaded (${e.message}).`);
    }
    if (!response.ok) throw new Error(`${name} cannot be loaded (${response.status} ${response.statusText}).`);
    return new Uint8Array(await response.arrayBuffer());
  }

  function loadModule() {
    return new Promise((resolve, reject) => {
      window.Module = {
        onRuntimeInitialized: () => resolve(window.Module),
        onAbort: (what) => reject(new Error(`The saver stopped: ${what}`)),
        print: () => {},
        printErr: (line) => console.warn(line),
      };
      const script = document.createElement('script');
      script.src = 'calyx.js';
      script.onerror = () => reject(new Error('calyx.js cannot be loaded.'));
      document.body.appendChild(script);
    });
  }

  async function start() {
    if (typeof WebAssembly !== 'object') {
      fail('This browser cannot run WebAssembly, which the saver needs.');
      return;
    }
    try {
      const [module, font] = await Promise.all([loadModule(), fetchAsset('DejaVuSans.ttf')]);
      wasm = module;
      codes = JSON.parse(text(wasm._calyx_codes()));
      const opened = withTexts([location.pathname], (path) => {
        const at = wasm._malloc(font.length);
        wasm.HEAPU8.set(font, at);
        try {
          return wasm._calyx_open(at, font.length, path);
        } finally {
          wasm._free(at);
        }
      });
      if (opened !== 0) throw new Error(`The saver cannot start: ${text(wasm._calyx_failure())}`);
    } catch (e) {
      fail(e.message);
      return;
    }
    run();
  }

  start();
})();
