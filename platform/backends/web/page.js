// The page side of the browser backend, run before the program starts (--pre-js): checks that
// the fonts arrived whole, lays the screen out in CSS pixels as the desktop lays out its window and
// fits it into the window, asks for an upright phone to be turned, queues pointer (mouse, touch,
// pen) and key events for web.cpp, brings up an on-screen keyboard for a touch on a text field,
// paints frames, and goes back to the gallery when the program ends.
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
  let presser = null;  // the pointer holding a press
  let pointerAt = { x: 0, y: 0 };  // where the last pointer event was, on the screen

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

  // The screen is laid out by the desktop's rule in CSS pixels, so that text and controls keep
  // their size at any device pixel ratio: whole-number blocks on large windows (one logical pixel
  // per s x s CSS pixels, s = min(W / 1920, H / 1080) at least 1), and under 640 x 480 a 640 x 480
  // screen. The canvas keeps the logical size and the browser scales it to the device's pixels
  // without smoothing (image-rendering: pixelated): its pixels stay the program's own, which the
  // partial presents, the checks and the recording rely on, and the scaling costs the page nothing.
  function screenFor(w, h) {
    if (w < 640 || h < 480)
      return [640, 480];
    const s = Math.max(1, Math.min(Math.floor(w / 1920), Math.floor(h / 1080)));
    return [Math.floor(w / s), Math.floor(h / s)];
  }

  // The screen fills the window, centred, aspect kept, also when the window changed its size after
  // the start (resize, full screen, rotation): the program goes on with the screen it laid out.
  function fit() {
    const f = Math.min(window.innerWidth / logicalWidth, window.innerHeight / logicalHeight);
    canvas.style.width = logicalWidth * f + 'px';
    canvas.style.height = logicalHeight * f + 'px';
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

  // The page's own styles: touches on the program's window only steer the program (no scrolling,
  // zooming, long-press menu, selection or tap flash), and the turn message below.
  const style = document.createElement('style');
  style.textContent = `
    canvas, body.running { touch-action: none; user-select: none; -webkit-user-select: none;
      -webkit-touch-callout: none; -webkit-tap-highlight-color: transparent; }
    #turn { display: none; position: fixed; inset: 0; z-index: 1; align-items: center; justify-content: center;
      padding: 0 24px; background: #000; color: #ddd; font: 20px sans-serif; text-align: center; }
    body.upright:not(.failed) #turn { display: flex; }
    #typer { position: fixed; left: 0; top: 0; width: 1px; height: 1px; margin: 0; padding: 0; border: 0;
      opacity: 0; font-size: 16px; color: transparent; background: transparent; caret-color: transparent;
      pointer-events: none; }
  `;
  document.head.append(style);

  // A window held upright and narrower than 640 CSS pixels shows a message instead of a screen too
  // small to read; the program starts, or goes on, when the device is turned.
  const turnMessage = document.createElement('div');
  turnMessage.id = 'turn';
  turnMessage.textContent = lang === 'ru' ? 'Поверните устройство: программе нужен широкий экран.'
    : 'Turn the device: this program needs a wide screen.';
  document.body.append(turnMessage);
  let upright = false;
  let turned = null;  // starts a program that waits to be turned

  // The on-screen keyboard. A touch or a pen on one of the program's text fields focuses this
  // invisible input, in the touch's own handler (a keyboard comes up only for a focus the user
  // made), and a touch anywhere else takes the focus away again. What the keyboard types arrives
  // as input events rather than keys: the input holds one space, so a Backspace always has
  // something to delete, and after each change whatever follows the space is the typed text.
  let fields = [];  // [left, top, right, bottom] on the logical screen
  const typer = document.createElement('input');
  typer.id = 'typer';
  typer.type = 'text';
  typer.autocomplete = 'off';
  typer.spellcheck = false;
  const typerAttributes = { autocorrect: 'off', autocapitalize: 'off', enterkeyhint: 'done', 'aria-hidden': 'true', tabindex: '-1' };
  for (const name of Object.keys(typerAttributes))
    typer.setAttribute(name, typerAttributes[name]);
  document.body.append(typer);

  function resetTyper() {
    typer.value = ' ';
    typer.setSelectionRange(1, 1);
  }

  function typed() {
    const value = typer.value;
    resetTyper();
    if (upright)
      return;
    if (value === '') {
      push({ type: KeyDown, vk: 0x08, ch: 8 });
      push({ type: KeyUp, vk: 0x08 });
    }
    for (const c of value.slice(1))
      push({ type: Text, ch: c.codePointAt(0) });
  }
  typer.addEventListener('input', e => {
    if (!e.isComposing)
      typed();
  });
  typer.addEventListener('compositionend', typed);

  // Called from a pointerdown of a touch or a pen at logical point p.
  function touchedAt(p) {
    const field = fields.find(f => p.x >= f[0] && p.x < f[2] && p.y >= f[1] && p.y < f[3]);
    if (!field) {
      typer.blur();
      return;
    }
    // Over the field, so that the browser keeps the field in view above the keyboard.
    const box = canvas.getBoundingClientRect();
    typer.style.left = box.left + field[0] * box.width / logicalWidth + 'px';
    typer.style.top = box.top + field[1] * box.height / logicalHeight + 'px';
    resetTyper();
    typer.focus({ preventScroll: true });
  }

  function checkUpright() {
    upright = window.innerHeight > window.innerWidth && window.innerWidth < 640;
    document.body.classList.toggle('upright', upright);
    if (upright)
      typer.blur();
    if (upright && presser !== null) {
      // A press held when the message came up ends, so no button stays down behind it.
      push(Object.assign({ type: MouseUp }, pointerAt));
      presser = null;
    }
    if (!upright && turned) {
      turned();
      turned = null;
    }
  }
  checkUpright();
  window.addEventListener('resize', checkUpright);

  // Pointer Events: the mouse, a finger or a pen. A finger or a pen touching is the left button.
  // Only a primary pointer counts, and while one holds a press no other does, so a second finger is
  // ignored while the first is down. The press is captured: a drag goes on outside the canvas.
  // The browser numbers the middle button 1 and the right one 2; their bits in buttons are 4 and 2.
  const buttonOf = [0, 2, 1], buttonBit = [1, 4, 2];

  function pointer(e) {
    if (!e.isPrimary || (presser !== null && e.pointerId !== presser))
      return;
    pointerAt = toLogical(e);
    const event = Object.assign({}, pointerAt, modifiers(e));
    if (upright) {
      // Under the turn message the program gets no input.
    } else if (e.type === 'pointercancel') {
      // The browser took the touch over: the press ends where it was.
      push(Object.assign(event, { type: MouseUp, button: 0 }));
    } else if (e.button < 0 || e.button > 2) {
      // No button changed (or one the programs never see): a move.
      push(Object.assign(event, { type: MouseMove }));
    } else {
      // Further mouse buttons come and go as moves with a changed button.
      const down = e.type === 'pointerdown' || (e.type === 'pointermove' && (e.buttons & buttonBit[e.button]) !== 0);
      push(Object.assign(event, { type: down ? MouseDown : MouseUp, button: buttonOf[e.button] }));
    }
    if (e.type === 'pointerdown' && !upright && e.pointerType !== 'mouse')
      touchedAt(pointerAt);
    if (e.type === 'pointerdown') {
      presser = e.pointerId;
      try {
        canvas.setPointerCapture(e.pointerId);
      } catch (gone) {
        // a pointer already gone captures nothing; its release comes anyway
      }
      e.preventDefault();
    } else if (e.type === 'pointerup' || e.type === 'pointercancel') {
      presser = null;
    }
  }

  function key(type) {
    return e => {
      // On-screen keyboards often name no key code; then the key's name says which it is.
      let vk = namedKeys[e.code] || (!e.code && namedKeys[e.key]) || 0;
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
      const id = vk || 'c' + character;
      // Under the turn message keys are not the program's either; a key held from before still
      // comes up, so nothing stays down behind the message.
      if (upright && (type === KeyDown || !held.has(id)))
        return;
      const event = Object.assign({ type, vk, key: character }, modifiers(e));
      if (type === KeyDown && keyCharacters[vk])
        event.ch = keyCharacters[vk];
      if (type === KeyDown)
        held.add(id);
      else
        held.delete(id);
      push(event);
      // The character typed follows its key, unless ALT or CTRL make it a command.
      const keyText = [...e.key];
      if (type === KeyDown && keyText.length === 1 && !e.altKey && !e.ctrlKey && !e.metaKey)
        push({ type: Text, ch: keyText[0].codePointAt(0) });
      // Enter ("done" on an on-screen keyboard) puts the keyboard away.
      if (type === KeyDown && vk === 0x0D)
        typer.blur();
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

    // Resolves to the logical screen [width, height], once the window is not held upright; null
    // when the program cannot run (a font cut short).
    async open() {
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
      if (upright) {
        // Everything has arrived: the page's limit on loading no longer applies while it waits.
        document.body.classList.add('running');
        await new Promise(resolve => { turned = resolve; });
      }
      canvas = Module.canvas;
      context = canvas.getContext('2d', { alpha: false });
      [logicalWidth, logicalHeight] = screenFor(window.innerWidth, window.innerHeight);
      canvas.width = logicalWidth;
      canvas.height = logicalHeight;
      fit();
      window.addEventListener('resize', fit);
      // A canvas the browser dropped comes back blank: repaint all of it from the kept pixels.
      canvas.addEventListener('contextrestored', () => {
        if (image && image.data.buffer === HEAPU8.buffer)
          context.putImageData(image, 0, 0);
      });
      // The whole page is the program's window, black margins included (their points clamp to
      // the screen's edge), and a release anywhere counts, so no button stays down.
      for (const type of ['pointermove', 'pointerdown', 'pointerup', 'pointercancel'])
        window.addEventListener(type, pointer);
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

    // The program's text fields, flat: left, top, right, bottom for each.
    textFields(flat) {
      fields = [];
      for (let i = 0; i + 3 < flat.length; i += 4)
        fields.push(flat.slice(i, i + 4));
      if (!fields.length)
        typer.blur();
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
