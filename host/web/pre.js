// The page's side of the browser build (docs/web.md): the address as a command line, the saved
// data in the browser's storage, the program's output, the back gesture, and what a test reads.
(function () {
  const params = new URLSearchParams(window.location.search);
  // Address keys that make a test run: fixed-size canvas, as fast as it can, results in the page.
  const testKeys = ['level', 'replay', 'seed', 'frames', 'screenshot'];
  const testRun = testKeys.some((key) => params.has(key));
  // Saves: the browser's storage when playing (or a test that asks with keep-saves), else a
  // fresh folder that goes with the page.
  const keepSaves = !testRun || params.has('keep-saves');
  const args = ['--data-dir', '/data', '--verbose'];
  const fetches = [];
  const shots = [];
  if (testRun) args.push('--headless', '--print-state-hash');
  // (No destructuring here: the packaged optimiser mangles it.)
  params.forEach((value, key) => {
    if (key === 'keep-saves') return;
    if (key === 'replay') {
      // A replay served beside the page: fetched into the program's files first.
      const name = '/replays/' + (value.split('/').pop() || 'replay.txt');
      fetches.push({ url: value, path: name });
      args.push('--replay', name);
    } else if (key === 'screenshot') {
      shots.push(value);
      args.push('--screenshot', value + ':/shots/' + value + '.png');
    } else if (value === '') {
      args.push('--' + key);
    } else {
      args.push('--' + key + '=' + value);
    }
  });
  Module['arguments'] = args;

  const element = (id) => document.getElementById(id);
  const logLines = [];
  const output = (line, warn) => {
    if (warn) console.warn(line); else console.log(line);
    if (testRun) logLines.push(line);
  };
  Module['print'] = (line) => output(line, false);
  Module['printErr'] = (line) => output(line, true);
  Module['canvas'] = element('canvas');

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(() => {
    FS.mkdir('/data');
    FS.mkdir('/shots');
    FS.mkdir('/replays');
    if (keepSaves) {
      FS.mount(IDBFS, {}, '/data');
      addRunDependency('quibs-saves');
      FS.syncfs(true, (error) => {
        if (error) console.warn('quibs: the saved data cannot be read from the browser storage: ' + error);
        removeRunDependency('quibs-saves');
      });
    }
    for (const f of fetches) {
      addRunDependency('quibs-' + f.path);
      fetch(f.url)
        .then((response) => (response.ok ? response.text() : Promise.reject(response.status)))
        .then((text) => FS.writeFile(f.path, text))
        .catch((error) => console.warn('quibs: cannot fetch the replay ' + f.url + ': ' + error))
        .finally(() => removeRunDependency('quibs-' + f.path));
    }
  });

  // /data into the browser's storage: IDBFS writes every changed file in one transaction, so
  // the stored copy is always one whole frame's state. A write asked while one runs follows it.
  // `whenStored` (optional) is called once everything asked so far is in the storage.
  let persisting = false, again = false, waiting = [], next = [];
  Module['quibsPersist'] = (whenStored) => {
    if (!keepSaves) { if (whenStored) whenStored(); return; }
    if (whenStored) next.push(whenStored);
    if (persisting) { again = true; return; }
    persisting = true;
    waiting = next;
    next = [];
    FS.syncfs(false, (error) => {
      persisting = false;
      if (error) console.warn('quibs: the saved data cannot be written to the browser storage: ' + error);
      waiting.forEach((f) => f());
      if (again || next.length) { again = false; Module['quibsPersist'](); }
    });
  };

  Module['quibsFirstFrame'] = () => {
    // Page time: from the start of the page's navigation.
    const ms = Math.round(performance.now());
    console.log('quibs: first frame ' + ms + ' ms after the page was opened');
    const loading = element('loading');
    if (loading) loading.remove();
    element('status').dataset.firstFrameMs = ms;
  };

  // The end of a run, for a test to read from the page (--dump-dom): the log, the state hash line
  // in it, the saved files and the screenshots as base64 PNGs.
  Module['quibsRunEnded'] = (code) => {
    if (!testRun) return;
    // The status last, once the saves are in the storage: a test that reloads the page finds them.
    Module['quibsPersist'](() => {
      element('log').textContent = logLines.join('\n');
      const data = [];
      for (const name of FS.readdir('/data')) {
        if (name === '.' || name === '..' || name === 'quibs.log') continue;
        data.push('== ' + name + '\n' + FS.readFile('/data/' + name, { encoding: 'utf8' }));
      }
      element('data').textContent = data.join('\n');
      for (const frame of shots) {
        const pre = document.createElement('pre');
        pre.id = 'shot-' + frame;
        try {
          const bytes = FS.readFile('/shots/' + frame + '.png');
          let text = '';
          for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
          pre.textContent = btoa(text);
        } catch (e) {
          pre.textContent = '';
        }
        document.body.appendChild(pre);
      }
      element('status').textContent = 'ended ' + code;
    });
  };

  // The browser's back gesture: one step of history kept in hand, each use of it a back key.
  window.addEventListener('load', () => {
    history.pushState({ quibs: true }, '');
    window.addEventListener('popstate', () => {
      history.pushState({ quibs: true }, '');
      if (Module['_quibs_back']) Module['_quibs_back']();
    });
  });
  // Where the browser asks for leave to read the device's orientation, ask on the first touch.
  const askOrientation = () => {
    if (typeof DeviceOrientationEvent !== 'undefined' && DeviceOrientationEvent.requestPermission)
      DeviceOrientationEvent.requestPermission().catch(() => {});
  };
  window.addEventListener('touchend', askOrientation, { once: true });
  window.addEventListener('click', askOrientation, { once: true });
})();
