// Fills the gallery: a card for each program in window.qorinPrograms (written by the build), in
// the language the page was opened with. Every program of the suite has its line here; only the
// ones present are shown. Served, the gallery is an installable app that works offline (its
// manifest and service worker); the offline folder (window.qorinOffline) links one file per
// program and language instead.
'use strict';
(function () {
  const lang = new URLSearchParams(location.search).get('lang') === 'ru' ? 'ru' : 'en';
  const texts = {
    en: {
      intro: 'Animated demonstrations of waves and light. Click one to run it full window; Escape or its exit button brings you back here.',
      // Which picture set a card's program runs with, and what of it is in another language.
      pictures: 'Pictures: the English set',
      picturesOf: { Qorin4: 'Pictures: the English set; the polarization caption is in Russian' },
      record: 'record a clip',
      recordTitle: 'Runs the program and records it; Escape or its exit button ends it and saves the clip (WebM)',
      programs: {
        Qorin1: ['Standing waves', 'Two equal waves running in opposite directions add up to a standing wave with fixed nodes.'],
        Qorin2: ['Polarization of a transverse wave', 'Linear, circular and elliptical polarization, traced in space and in the plane.'],
        Qorin3: ['Travelling electromagnetic wave', 'The electric and magnetic fields run in phase; a panel shows the energy flux.'],
        Qorin4: ['Polarization of light', 'Two perpendicular components with adjustable amplitudes and phase difference make the polarization.'],
        Qorin5: ['Standing electromagnetic wave', 'A standing electromagnetic wave with its energy densities and energy flux.'],
        Qorin6: ['Light at a boundary', 'Reflection and transmission at the boundary between vacuum and a medium of adjustable index.'],
      },
    },
    ru: {
      intro: 'Анимированные демонстрации волн и света. Щёлкните по карточке, чтобы запустить её на всё окно; Escape или кнопка выхода вернут вас сюда.',
      pictures: 'Картинки: русский набор',
      picturesOf: { Qorin4: 'Картинки: русский набор; подпись о поляризации тоже на русском' },
      record: 'записать ролик',
      recordTitle: 'Запускает программу и записывает её; Escape или кнопка выхода завершают запись и сохраняют ролик (WebM)',
      programs: {
        Qorin1: ['Стоячие волны', 'Две одинаковые встречные волны складываются в стоячую волну с неподвижными узлами.'],
        Qorin2: ['Поляризация поперечной волны', 'Линейная, круговая и эллиптическая поляризация в пространстве и на плоскости.'],
        Qorin3: ['Бегущая электромагнитная волна', 'Электрическое и магнитное поля колеблются в фазе; на панели — поток энергии.'],
        Qorin4: ['Поляризация света', 'Две перпендикулярные составляющие с изменяемыми амплитудами и разностью фаз дают поляризацию.'],
        Qorin5: ['Стоячая электромагнитная волна', 'Стоячая электромагнитная волна, плотности энергии и поток энергии.'],
        Qorin6: ['Свет на границе', 'Отражение и преломление на границе вакуума и среды с изменяемым показателем преломления.'],
      },
    },
  }[lang];

  document.documentElement.lang = lang;
  document.getElementById('intro').textContent = texts.intro;
  document.getElementById(lang).className = 'current';
  const offline = Boolean(window.qorinOffline);
  // The program's page in this language, with an optional mode: PROGRAM.html?lang=ru&record
  // served, PROGRAM-ru.html?record offline.
  const pageOf = (name, mode) => offline
    ? name + (lang === 'ru' ? '-ru' : '') + '.html' + (mode ? '?' + mode : '')
    : name + '.html' + (mode ? '?' + mode : '') + (lang === 'ru' ? (mode ? '&' : '?') + 'lang=ru' : '');
  if (!offline && 'serviceWorker' in navigator && location.protocol.startsWith('http')) {
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.append(manifest);
    // A visit looks for a new build at once; without the network the cached one stays.
    navigator.serviceWorker.register('sw.js').then(registration => registration.update()).catch(() => {});
  }
  const list = document.getElementById('programs');
  for (const name of window.qorinPrograms || []) {
    const [title, line] = texts.programs[name] || [name, ''];
    const card = document.createElement('a');
    card.className = 'card';
    card.id = 'card-' + name;
    card.href = pageOf(name, '');
    const picture = document.createElement('img');
    picture.src = 'cards/' + name + '-' + lang + '.png';
    picture.alt = title;
    const heading = document.createElement('h2');
    heading.textContent = name + ': ' + title;
    const description = document.createElement('p');
    description.textContent = line;
    const language = document.createElement('p');
    language.className = 'lang';
    language.textContent = texts.picturesOf[name] || texts.pictures;
    card.append(picture, heading, description, language);
    // Beside the card, not in it: the link that opens the program in recording mode.
    const record = document.createElement('a');
    record.className = 'record';
    record.id = 'record-' + name;
    record.href = pageOf(name, 'record');
    record.textContent = texts.record;
    record.title = texts.recordTitle;
    const item = document.createElement('div');
    item.append(card, record);
    list.append(item);
  }
})();
