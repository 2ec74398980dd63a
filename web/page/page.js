// The page around the game: checks for WebGL 2, turns the address's query into the game's
// arguments, shows the loading bar until the first frame is drawn and a message in words when the
// game cannot run, and registers the service worker that keeps the game playable offline.
'use strict';

// The query keys the page passes on: those that take a value, and those that are switches
// (`?autopilot=1` becomes `--autopilot`). Anything else in an address is not the game's business.
const VALUE_KEYS = new Set(['seed', 'scene', 'runs', 'frames']);
const SWITCH_KEYS = new Set(['autopilot', 'fast', 'endless', 'no-continues', 'verbose', 'json']);

function argumentsFromQuery(search) {
  const found = [];
  for (const [key, value] of new URLSearchParams(search)) {
    if (VALUE_KEYS.has(key)) {
      found.push(`--${key}`, value);
    } else if (SWITCH_KEYS.has(key)) {
      if (value !== '0' && value !== 'false') found.push(`--${key}`);
    } else {
      console.warn(`The game takes no "${key}" from the address; it is left out.`);
    }
  }
  return found;
}

// The notch's and the bars' insets in CSS pixels, as the browser resolves env(safe-area-inset-*).
function quarterturnSafeArea() {
  const style = getComputedStyle(document.getElementById('safe-area-probe'));
  const px = (text) => parseFloat(text) || 0;
  return {
    top: px(style.paddingTop),
    right: px(style.paddingRight),
    bottom: px(style.paddingBottom),
    left: px(style.paddingLeft),
  };
}
window.quarterturnSafeArea = quarterturnSafeArea;

const loading = document.getElementById('loading');
const loadingBar = document.getElementById('loading-bar');
const loadingStatus = document.getElementById('loading-status');
let failed = false;

function showMessage(title, text) {
  if (failed) return;
  failed = true;
  loading.classList.add('done');
  document.getElementById('message-title').textContent = title;
  document.getElementById('message-text').textContent = text;
  document.getElementById('message').hidden = false;
}

function hasWebGL2() {
  try {
    return !!document.createElement('canvas').getContext('webgl2');
  } catch (error) {
    return false;
  }
}

// The bar shows the downloads of the code and the content (most of the wait), then the steps
// the runtime takes before main, then stays full until the game's first frame is on the screen.
const progress = {
  downloads: {wasm: {loaded: 0, total: 0}, data: {loaded: 0, total: 0}},
  dependencies: 0,
  dependenciesLeft: 0,
  started: false,
};

function megabytes(bytes) {
  return (bytes / 1e6).toFixed(1);
}

function showProgress() {
  const downloads = Object.values(progress.downloads);
  const loaded = downloads.reduce((sum, d) => sum + d.loaded, 0);
  const total = downloads.reduce((sum, d) => sum + d.total, 0);
  const steps = progress.dependencies
      ? (progress.dependencies - progress.dependenciesLeft) / progress.dependencies
      : 0;
  const downloaded = progress.started ? 1 : total ? loaded / total : 0;
  const fraction = Math.min(1, 0.9 * downloaded + 0.1 * steps);
  loadingBar.style.width = `${(100 * fraction).toFixed(1)}%`;
  loading.setAttribute('aria-valuenow', String(Math.round(100 * fraction)));
  loadingStatus.textContent = progress.started ? 'Starting…'
      : total ? `Loading the game… ${megabytes(loaded)} of ${megabytes(total)} MB`
      : 'Loading the game…';
}

// The content's download reports itself here, as "Downloading data... (loaded/total)".
function setStatus(text) {
  const download = /Downloading data\.\.\. \((\d+)\/(\d+)\)/.exec(text || '');
  if (download) {
    progress.downloads.data = {loaded: Number(download[1]), total: Number(download[2])};
    showProgress();
  }
}

function monitorRunDependencies(left) {
  progress.dependencies = Math.max(progress.dependencies, left);
  progress.dependenciesLeft = left;
  if (left === 0) progress.started = true;
  showProgress();
}

async function downloadWithProgress(url, report) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${response.status} ${response.statusText}: ${url}`);
  const total = Number(response.headers.get('content-length')) || 0;
  if (!response.body) return response.arrayBuffer();
  const reader = response.body.getReader();
  const chunks = [];
  let loaded = 0;
  for (;;) {
    const {done, value} = await reader.read();
    if (done) break;
    chunks.push(value);
    loaded += value.length;
    report(loaded, Math.max(total, loaded));
  }
  const bytes = new Uint8Array(loaded);
  let at = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, at);
    at += chunk.length;
  }
  return bytes;
}

// The runtime's own fetch of the code says nothing of its progress, and the code is the larger
// download: the page fetches it, counting, and hands the runtime the instance.
function instantiateWasm(imports, receive) {
  downloadWithProgress('quarterturn-page.wasm', (loaded, total) => {
    progress.downloads.wasm = {loaded, total};
    showProgress();
  }).then((bytes) => WebAssembly.instantiate(bytes, imports))
      .then(({instance, module}) => receive(instance, module))
      .catch((error) => {
        showMessage('The game could not be loaded',
                    `Part of the game did not arrive (${error.message}). ` +
                        'Check the connection and reload the page.');
      });
  return {};
}

// The loading screen stays until the game says its first frame is drawn.
function hideLoadingOnceReady() {
  if (failed) return;
  if (window.quarterturn && window.quarterturn.ready) {
    loading.classList.add('done');
    registerServiceWorker();
    return;
  }
  requestAnimationFrame(hideLoadingOnceReady);
}

function startGame() {
  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: argumentsFromQuery(location.search),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus,
    monitorRunDependencies,
    instantiateWasm,
    // Before the first frame an abort is most often the wasm not arriving.
    onAbort: (what) => {
      if (window.quarterturn && window.quarterturn.ready) {
        showMessage('The game stopped',
                    `Something went wrong and the game cannot go on (${what}). ` +
                        'Reloading the page starts it again; your progress is kept.');
      } else {
        showMessage('The game could not be loaded',
                    `It stopped before it could start (${what}). ` +
                        'Check the connection and reload the page.');
      }
    },
  };
  // The content's download reports a failure by throwing from its request's handler.
  window.addEventListener('error', (event) => {
    if (window.quarterturn && window.quarterturn.ready) return;
    const detail = (event.message || '').replace(/^Uncaught (Error: )?/, '');
    showMessage('The game could not be loaded',
                `Part of the game did not arrive${detail ? ` (${detail})` : ''}. ` +
                    'Check the connection and reload the page.');
  });
  const script = document.createElement('script');
  script.src = 'quarterturn-page.js';
  script.async = true;
  script.onerror = () => {
    showMessage('The game could not be loaded',
                'The game\'s code did not arrive. Check the connection and reload the page.');
  };
  document.body.appendChild(script);
  requestAnimationFrame(hideLoadingOnceReady);
}

// Registered once the game runs, so the worker's copies of the files are revalidations of what
// the page has just downloaded rather than a second download beside it. Only a secure origin
// (https, or this machine) may have one; elsewhere the game plays but needs the network to start.
function registerServiceWorker() {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('service-worker.js').catch((error) => {
    console.warn(`The game will need the network to start: ${error}`);
  });
}

if (hasWebGL2()) {
  startGame();
} else {
  showMessage('This browser cannot show the game',
              'Quarterturn draws with WebGL 2, which this browser does not offer or has turned ' +
                  'off. A recent Chrome, Firefox, Safari or Edge with hardware acceleration on ' +
                  'plays it.');
}
