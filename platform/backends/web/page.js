// The page side of the browser backend, run before the program starts (--pre-js): checks that
// the fonts arrived whole, lays the canvas out as the desktop lays out its window, queues mouse
// and key events for web.cpp, paints frames, and goes back to the gallery when the program ends.
// The page (web/program.html) fetches the package and gives up with a message when loading fails;
// then the program gets no window and the message stays.
// Module.qorin.frames counts ended frames; firstFrame and firstFrameMs keep the end of frame 1.
// With ?check in the address, every partial present is checked: presentChecks counts them and
// presentWrongPixels the pixels that differed from the window's.
Module.qorin = (function () {
  const params = new URLSearchParams(location.search);
  // An offline page is built for one language; a served one takes it from the address.
  const lang = Module.qorinLang || (params.get('lang') === 'ru' ? 'ru' : 'en');
  const events = [];
  const held = new Set();  // virtual keys down, released when the page loses focus
  let waiter = null;
  let canvas = null, context = null, image = null;
  let logicalWidth = 0, logicalHeight = 0;

  // InputEvent types, in web.cpp's order.
  const MouseMove = 0, MouseDown = 1, MouseUp = 2, KeyDown = 3, KeyUp = 4, Text = 5;

  const namedKeys = {
    Escape: 0x1B, Space: 0x20, Enter: 0x0D, NumpadEnter: 0x0D, Backspace: 0x08, Delete: 0x2E,
    ArrowLeft: 0x25, ArrowUp: 0x26, ArrowRight: 0x27, ArrowDown: 0x28, Home: 0x24, End: 0x23, F4: 0x73,
    ShiftLeft: 0x10, ShiftRight: 0x10, ControlLeft: 0x11, ControlRight: 0x11, AltLeft: 0x12, AltRight: 0x12,
  };
  // Characters the keys type unshifted on a US layout; web.cpp turns them into virtual keys.
  const punctuation = {
    Minus: '-', Equal: '=', BracketLeft: '[', BracketRight: ']', Backslash: '\\', Semicolon: ';',
    Quote: "'", Comma: ',', Period: '.', Slash: '/', Backquote: '`',
  };
  // Control characters that come with their keys, as on the desktop.
  const keyCharacters = { 0x1B: 0x1B, 0x0D: 13, 0x08: 8 };

  function push(event) {
    events.push(Object.assign({ x: 0, y: 0, button: 0, shift: 0, ctrl: 0, alt: 0, vk: 0, ch: 0, key: 0 }, event));
    if (waiter) {
      const wake = waiter;
      waiter = null;
      wake();
    }
  }

  function modifiers(e) {
    return { shift: e.shiftKey ? 1 : 0, ctrl: e.ctrlKey ? 1 : 0, alt: e.altKey ? 1 : 0 };
  }

  // The desktop's rule in device pixels: whole-number blocks on large screens (one logical pixel
  // per s x s device pixels, s = min(W / 1920, H / 1080) at least 1), and under 640 x 480 a
  // 640 x 480 screen shrunk to fit, keeping 4:3.
  function layout() {
    const ratio = window.devicePixelRatio || 1;
    const pw = Math.max(1, Math.round(window.innerWidth * ratio));
    const ph = Math.max(1, Math.round(window.innerHeight * ratio));
    let shownWidth, shownHeight;
    if (pw < 640 || ph < 480) {
      if (!logicalWidth) {
        logicalWidth = 640;
        logicalHeight = 480;
      }
      if (pw * 480 <= ph * 640) {
        shownWidth = pw;
        shownHeight = Math.max(1, Math.floor(pw * 480 / 640));
      } else {
        shownHeight = ph;
        shownWidth = Math.max(1, Math.floor(ph * 640 / 480));
      }
    } else {
      const s = Math.max(1, Math.min(Math.floor(pw / 1920), Math.floor(ph / 1080)));
      if (!logicalWidth) {
        logicalWidth = Math.floor(pw / s);
        logicalHeight = Math.floor(ph / s);
      }
      shownWidth = logicalWidth * s;
      shownHeight = logicalHeight * s;
    }
    if (canvas) {
      canvas.style.width = shownWidth / ratio + 'px';
      canvas.style.height = shownHeight / ratio + 'px';
    }
  }

  function toLogical(e) {
    const box = canvas.getBoundingClientRect();
    const map = (v, start, size, logical) =>
      Math.min(logical - 1, Math.max(0, Math.floor((v - start) * logical / size)));
    return {
      x: map(e.clientX, box.left, box.width, logicalWidth),
      y: map(e.clientY, box.top, box.height, logicalHeight),
    };
  }

  function mouse(type) {
    return e => {
      if (type !== MouseMove && e.button > 2)
        return;
      // The browser numbers the middle button 1 and the right one 2.
      const button = [0, 2, 1][e.button] || 0;
      push(Object.assign({ type, button }, toLogical(e), modifiers(e)));
      if (type === MouseDown)
        e.preventDefault();
    };
  }

  function key(type) {
    return e => {
      let vk = namedKeys[e.code] || 0;
      let character = 0;
      if (!vk) {
        if (/^Key[A-Z]$/.test(e.code))
          character = e.code.charCodeAt(3) + 32;
        else if (/^Digit[0-9]$/.test(e.code))
          character = e.code.charCodeAt(5);
        else if (punctuation[e.code])
          character = punctuation[e.code].charCodeAt(0);
        else
          return;  // keys the programs never see keep their browser meaning (F5, F12, ...)
      }
      // The page keeps the browser's own CTRL shortcuts (reload, close); the program still sees the keys.
      if (!e.ctrlKey && !e.metaKey)
        e.preventDefault();
      const event = Object.assign({ type, vk, key: character }, modifiers(e));
      if (type === KeyDown && keyCharacters[vk])
        event.ch = keyCharacters[vk];
      const id = vk || 'c' + character;
      if (type === KeyDown)
        held.add(id);
      else
        held.delete(id);
      push(event);
      // The character typed follows its key, unless ALT or CTRL make it a command.
      const typed = [...e.key];
      if (type === KeyDown && typed.length === 1 && !e.altKey && !e.ctrlKey && !e.metaKey)
        push({ type: Text, ch: typed[0].codePointAt(0) });
    };
  }

  // Recording mode (?record): the canvas is recorded (MediaRecorder, WebM) from the first frame
  // painted until the program ends, then offered as a download named after the program and the
  // date, e.g. Qorin1-2026-12-13.webm. Nothing is drawn over the picture meanwhile.
  const recording = params.has('record') ? {
    recorder: null,
    chunks: [],
    start() {
      const types = ['video/webm;codecs=vp9', 'video/webm;codecs=vp8', 'video/webm'];
      const mimeType = types.find(type => MediaRecorder.isTypeSupported(type));
      this.recorder = new MediaRecorder(canvas.captureStream(), { mimeType });
      this.recorder.ondataavailable = e => e.data.size && this.chunks.push(e.data);
      this.recorder.start(1000);
    },
    save() {
      if (!this.recorder)
        return Promise.resolve();
      return new Promise(resolve => {
        this.recorder.onstop = () => {
          const link = document.createElement('a');
          const program = location.pathname.split('/').pop().replace(/\.html$/, '');
          const day = new Date();
          const date = [day.getFullYear(), day.getMonth() + 1, day.getDate()].map(n => String(n).padStart(2, '0')).join('-');
          link.href = URL.createObjectURL(new Blob(this.chunks, { type: 'video/webm' }));
          link.download = program + '-' + date + '.webm';
          document.body.append(link);
          link.click();
          // The download takes the clip before the page leaves.
          setTimeout(resolve, 1000);
        };
        this.recorder.stop();
      });
    },
  } : null;

  function releaseAll() {
    for (const id of held) {
      const character = typeof id === 'string' ? Number(id.slice(1)) : 0;
      push({ type: KeyUp, vk: character ? 0 : id, key: character });
    }
    held.clear();
  }

  return {
    lang,
    events,
    frames: 0,
    firstFrame: null,
    firstFrameMs: 0,
    checkPresent: params.has('check'),
    presentChecks: 0,
    presentWrongPixels: 0,

    // The logical screen [width, height]; null when the program cannot run (a font cut short).
    open() {
      const fonts = Module.qorinFontBytes || {};
      for (const file of Object.keys(fonts)) {
        const bytes = fonts[file];
        let got = 0;
        try {
          got = FS.stat(file).size;
        } catch (missing) {
          // a missing font counts as one of no bytes
        }
        if (got !== bytes) {
          Module.qorinFail(Module.qorinCutShort(file.split('/').pop(), got, bytes));
          return null;
        }
      }
      canvas = Module.canvas;
      context = canvas.getContext('2d', { alpha: false });
      layout();
      canvas.width = logicalWidth;
      canvas.height = logicalHeight;
      window.addEventListener('resize', layout);
      // A canvas the browser dropped comes back blank: repaint all of it from the kept pixels.
      canvas.addEventListener('contextrestored', () => {
        if (image && image.data.buffer === HEAPU8.buffer)
          context.putImageData(image, 0, 0);
      });
      // The whole page is the program's window, black margins included (their points clamp to
      // the screen's edge), and a release anywhere counts, so no button stays down.
      window.addEventListener('mousemove', mouse(MouseMove));
      window.addEventListener('mousedown', mouse(MouseDown));
      window.addEventListener('mouseup', mouse(MouseUp));
      canvas.addEventListener('contextmenu', e => e.preventDefault());
      window.addEventListener('keydown', key(KeyDown));
      window.addEventListener('keyup', key(KeyUp));
      window.addEventListener('blur', releaseAll);
      // Pictures are looked up by name in the working directory: the language's folder.
      FS.chdir('/' + lang);
      return [logicalWidth, logicalHeight];
    },

    show(title) {
      document.title = title;
    },

    // The image is a view of the program's own pixels, made again only when they move (a new
    // size, or the program's memory grew); each rectangle (x, y, w, h) is repainted from it.
    paint(address, width, height, rects) {
      if (recording && !recording.recorder)
        recording.start();
      if (!image || image.data.buffer !== HEAPU8.buffer || image.data.byteOffset !== address ||
          image.width !== width || image.height !== height)
        image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, address, width * height * 4), width, height);
      for (let i = 0; i < rects.length; i += 4)
        context.putImageData(image, 0, 0, rects[i], rects[i + 1], rects[i + 2], rects[i + 3]);
    },

    check(address, width, height, wrongElsewhere) {
      const want = new Uint8Array(HEAPU8.buffer, address, width * height * 4);
      const got = context.getImageData(0, 0, width, height).data;
      let wrong = wrongElsewhere;
      for (let i = 0; i < want.length; i += 4)
        wrong += want[i] !== got[i] || want[i + 1] !== got[i + 1] || want[i + 2] !== got[i + 2] ? 1 : 0;
      ++this.presentChecks;
      this.presentWrongPixels += wrong;
    },

    frameEnded() {
      if (++this.frames === 1) {
        this.firstFrameMs = performance.now();
        this.firstFrame = context.getImageData(0, 0, canvas.width, canvas.height);
        document.body.classList.add('running');
      }
    },

    waitForEvent(timeoutMs) {
      if (events.length)
        return Promise.resolve();
      return new Promise(resolve => {
        let timer = null;
        waiter = () => {
          if (timer !== null)
            clearTimeout(timer);
          resolve();
        };
        if (timeoutMs >= 0)
          timer = setTimeout(() => {
            waiter = null;
            resolve();
          }, timeoutMs);
      });
    },

    finish() {
      if (Module.qorinFailed)
        return;
      if (recording)
        return recording.save().then(() => location.replace('index.html' + (lang === 'ru' ? '?lang=ru' : '')));
      location.replace('index.html' + (lang === 'ru' ? '?lang=ru' : ''));
    },
  };
})();
