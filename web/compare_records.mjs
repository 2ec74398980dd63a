// Compares two headless game records (the JSON line of --json) with what is measured rather
// than played left out, and names every place they differ. Exits 1 on a difference.
// node compare_records.mjs NATIVE_OUTPUT WEB_OUTPUT
// The browser tests import differences() to compare the page's records in the same way.
import { readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';

const MEASURED = new Set(['wall_seconds', 'scene_ready_ms', 'sim_per_wall', 'peak_rss_kb']);
const measured = (key) => MEASURED.has(key) || key.startsWith('frame_us_');

function record(file) {
  const line = readFileSync(file, 'utf8').split('\n').reverse().find((l) => l.startsWith('{'));
  if (!line) throw new Error(`${file} holds no record`);
  return JSON.parse(line);
}

export function differences(a, b, at = '', found = []) {
  if (typeof a !== typeof b || Array.isArray(a) !== Array.isArray(b) || (a === null) !== (b === null)) {
    found.push(`${at}: ${JSON.stringify(a)} against ${JSON.stringify(b)}`);
  } else if (a !== null && typeof a === 'object') {
    for (const key of new Set([...Object.keys(a), ...Object.keys(b)])) {
      if (at === '' && measured(key)) continue;
      differences(a[key], b[key], at === '' ? key : `${at}.${key}`, found);
    }
  } else if (a !== b) {
    found.push(`${at}: ${JSON.stringify(a)} against ${JSON.stringify(b)}`);
  }
  return found;
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [nativeFile, webFile] = process.argv.slice(2);
  const found = differences(record(nativeFile), record(webFile), '', []);
  for (const line of found) console.log(line);
  if (found.length) {
    console.log(`The web build played differently from the native one (native against web).`);
    process.exit(1);
  }
  console.log('The web build played the same game as the native one.');
}
