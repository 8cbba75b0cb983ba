// Checks the pages of one Create as a browser and its users meet them.
//
//   node check.mjs ORLAVIN-BATCH [--page-style modern|classic] [--screenshots DIR] [--keep]
//
// Every page: the Nu HTML checker finds nothing (no error, no warning, no
// note), axe-core finds no WCAG 2.2 A or AA violation in light and dark, no
// horizontal scrolling at 360 pixels; every image loads; every link and image
// URL names a file the run wrote or an image of a Category folder, and never
// opens an SVG as a document; the filter narrows and clears; the background
// switch works with script off. Classic pages get the image and link checks
// only. Prints each fault with its page and ends with "N passed, N failed".
import { execFile } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { promisify } from 'node:util';
import puppeteer from 'puppeteer-core';
import { makeFixture } from './fixture.mjs';

const here = import.meta.dirname;
const require = (await import('node:module')).createRequire(import.meta.url);
const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const vnuJar = path.join(here, 'node_modules', 'vnu-jar', 'build', 'dist', 'vnu.jar');
const wcagTags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'];

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i < 0 ? fallback : args.splice(i, 2)[1];
};
const flag = (name) => {
  const i = args.indexOf(name);
  return i >= 0 && args.splice(i, 1).length > 0;
};
const pageStyle = option('--page-style', 'modern');
const shotsDir = option('--screenshots', null);
const keep = flag('--keep');
if (args.length !== 1) {
  console.error(
    'usage: node check.mjs ORLAVIN-BATCH [--page-style modern|classic] [--screenshots DIR] [--keep]',
  );
  process.exit(2);
}
const batch = path.resolve(args[0]);
const modern = pageStyle === 'modern';

// The checks' results, by name; a check that found faults lists them.
const results = [];
function check(name, faults) {
  results.push({ name, faults });
  console.log(`${faults.length ? 'FAIL' : 'ok  '} ${name}`);
  for (const f of faults) console.log(`     ${f}`);
}

const root = fs.mkdtempSync(path.join(os.tmpdir(), 'orlavin-browser-'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--font-render-hinting=none'],
});
try {
  const fx = await makeFixture({ batch, root, pageStyle, browser });
  const pages = fx.written.filter((f) => f.endsWith('.htm'));
  const short = (p) => path.relative(root, p);
  console.log(`${pages.length} pages in ${root}`);
  if (fx.report.trim()) console.log(`the run reported:\n${fx.report.trim()}`);

  const images = imagesOf(fx.folders, new Set(fx.written));
  const allowed = new Set([...fx.written, ...images.keys()]);
  const decodable = await decodableAlone(browser, root, [...images.keys()]);

  const seen = await visitAll(browser, pages);
  check(
    'every image on every page loads',
    seen.flatMap((s) =>
      s.broken
        .filter((u) => decodable.has(fileOf(u)) || !images.has(fileOf(u)))
        .map((u) => `${short(s.page)}: broken image ${u}`),
    ),
  );
  check('every link and image URL resolves', linkFaults(seen, allowed, images, short));

  if (modern) {
    check('the Nu HTML checker finds nothing', await vnuFaults(pages, short));
    check('axe-core finds no WCAG 2.2 A/AA violation', await axeFaults(browser, pages, short));
    check('no horizontal scrolling at 360 pixels', await narrowFaults(browser, pages, short));
    check('the filter narrows and clears', await filterFaults(browser, pages, short));
    check(
      'the background switch works without script',
      await switchFaults(browser, pages, short),
    );
  }
  if (shotsDir) await screenshots(browser, fx, shotsDir);
  const undecodable = [...images.keys()].filter((f) => !decodable.has(f));
  console.log(
    `not counted: ${undecodable.length} files that Chromium cannot show even alone ` +
      `(header-only samples, JPEG XL): ${undecodable.map((f) => path.basename(f)).join(', ')}`,
  );
} finally {
  await browser.close();
  if (!keep) fs.rmSync(root, { recursive: true, force: true });
  else console.log(`kept ${root}`);
}
const failed = results.filter((r) => r.faults.length).length;
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);

// The files of the Category folders that the run did not write, each with
// whether it is an SVG.
function imagesOf(folders, written) {
  const out = new Map();
  for (const folder of folders) {
    for (const name of fs.readdirSync(folder)) {
      const file = path.join(folder, name);
      if (written.has(file) || !fs.statSync(file).isFile()) continue;
      const head = fs.readFileSync(file).subarray(0, 4096).toString('latin1');
      out.set(file, { svg: /<svg[\s>/]/.test(head) });
    }
  }
  return out;
}

function fileOf(url) {
  try {
    return url.startsWith('file:') ? fileURLToPath(url.split('#')[0]) : null;
  } catch {
    return null;
  }
}

// Which image files Chromium shows when loaded on their own: an image that
// fails alone is the fixture's (a header with filler), not the page's fault.
async function decodableAlone(browser, dir, files) {
  const blank = path.join(dir, 'blank.html');
  fs.writeFileSync(blank, '<!DOCTYPE html><title>-</title>');
  const page = await browser.newPage();
  await page.goto(pathToFileURL(blank).href);
  const ok = await page.evaluate(
    (urls) =>
      Promise.all(
        urls.map((u) => {
          const img = new Image();
          img.src = u;
          return img.decode().then(
            () => img.naturalWidth > 0,
            () => false,
          );
        }),
      ),
    files.map((f) => pathToFileURL(f).href),
  );
  await page.close();
  fs.rmSync(blank);
  return new Set(files.filter((_, i) => ok[i]));
}

// Each page once: its links, image URLs (elements and CSS), ids and the
// images that did not load, lazy ones included.
async function visitAll(browser, pages) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  const out = [];
  for (const file of pages) {
    await page.goto(pathToFileURL(file).href, { waitUntil: 'load' });
    const found = await page.evaluate(async () => {
      const abs = (u) => new URL(u, document.baseURI).href;
      const cssUrls = [];
      const take = (text) => {
        for (const m of text.matchAll(/url\(\s*(['"]?)(.*?)\1\s*\)/g)) cssUrls.push(abs(m[2]));
      };
      document.querySelectorAll('[style]').forEach((e) => take(e.getAttribute('style')));
      document.querySelectorAll('style').forEach((e) => take(e.textContent));
      // Classic pages' BACKGROUND attribute.
      document.querySelectorAll('[background]').forEach((e) =>
        cssUrls.push(abs(e.getAttribute('background'))),
      );
      const imgs = [...document.images];
      const loaded = (img) => {
        img.loading = 'eager';
        return img.decode().then(
          () => img.naturalWidth > 0,
          () => false,
        );
      };
      const imgOk = await Promise.all(imgs.map(loaded));
      const cssOk = await Promise.all(
        cssUrls.map((u) => {
          const img = new Image();
          img.src = u;
          return loaded(img);
        }),
      );
      return {
        links: [...document.querySelectorAll('a[href], area[href], link[href]')].map((a) => ({
          attr: a.getAttribute('href'),
          url: a.href,
          anchor: a.localName !== 'link',
        })),
        sources: [...imgs.map((i) => i.src), ...cssUrls],
        srcsets: imgs.filter((i) => i.srcset).map((i) => i.srcset),
        ids: [...document.querySelectorAll('[id]')].map((e) => e.id),
        broken: [
          ...imgs.filter((_, i) => !imgOk[i]).map((i) => i.src),
          ...cssUrls.filter((_, i) => !cssOk[i]),
        ],
      };
    });
    out.push({ page: file, url: page.url(), ...found });
  }
  await page.close();
  return out;
}

function linkFaults(seen, allowed, images, short) {
  const ids = new Map(seen.map((s) => [s.page, new Set(s.ids)]));
  const faults = [];
  for (const s of seen) {
    const where = short(s.page);
    for (const set of s.srcsets) faults.push(`${where}: srcset "${set}" is not checked`);
    const targets = [
      ...s.links.map((l) => ({ ...l, kind: l.anchor ? 'link' : 'resource' })),
      ...s.sources.map((u) => ({ url: u, attr: u, kind: 'image' })),
    ];
    for (const t of targets) {
      const file = fileOf(t.url);
      if (!file) {
        faults.push(`${where}: ${t.kind} "${t.attr}" leaves the run's files (${t.url})`);
        continue;
      }
      if (!allowed.has(file)) {
        faults.push(`${where}: ${t.kind} "${t.attr}" names ${file}, which the run did not write`);
        continue;
      }
      if (t.kind === 'link' && images.get(file)?.svg) {
        faults.push(`${where}: link "${t.attr}" opens an SVG as a document`);
      }
      const hash = decodeURIComponent(new URL(t.url).hash.slice(1));
      if (t.kind === 'link' && hash && ids.has(file) && !ids.get(file).has(hash)) {
        faults.push(`${where}: link "${t.attr}" points at no element of ${short(file)}`);
      }
      if (t.attr === '#') faults.push(`${where}: a link to "#" goes nowhere`);
    }
  }
  return faults;
}

async function vnuFaults(pages, short) {
  const run = promisify(execFile);
  let stderr;
  try {
    ({ stderr } = await run('java', ['-jar', vnuJar, '--format', 'json', ...pages], {
      maxBuffer: 64 << 20,
    }));
  } catch (e) {
    if (!e.stderr?.startsWith('{')) throw e;
    stderr = e.stderr;
  }
  return JSON.parse(stderr).messages.map((m) => {
    const where = m.url ? short(fileURLToPath(m.url)) : '?';
    const kind = m.subType ?? m.type;
    return `${where}:${m.lastLine ?? '?'}: ${kind}: ${m.message}` +
      (m.extract ? ` [${m.extract.replace(/\s+/g, ' ').trim()}]` : '');
  });
}

async function axeFaults(browser, pages, short) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  const faults = [];
  for (const file of pages) {
    for (const scheme of ['light', 'dark']) {
      await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
      await page.goto(pathToFileURL(file).href, { waitUntil: 'load' });
      await page.evaluate(axeSource);
      const violations = await page.evaluate(
        (tags) =>
          window.axe
            .run(document, { runOnly: { type: 'tag', values: tags }, resultTypes: ['violations'] })
            .then((r) => r.violations.map((v) => ({
              id: v.id,
              help: v.help,
              nodes: v.nodes.map((n) => n.target.join(' ')),
            }))),
        wcagTags,
      );
      for (const v of violations) {
        const nodes = v.nodes.slice(0, 3).join(', ') + (v.nodes.length > 3 ? ', ...' : '');
        faults.push(`${short(file)} (${scheme}): ${v.id}: ${v.help} (${v.nodes.length}: ${nodes})`);
      }
    }
  }
  await page.close();
  return faults;
}

async function narrowFaults(browser, pages, short) {
  const page = await browser.newPage();
  await page.setViewport({ width: 360, height: 740 });
  const faults = [];
  for (const file of pages) {
    await page.goto(pathToFileURL(file).href, { waitUntil: 'load' });
    const [scroll, client] = await page.evaluate(() => [
      document.scrollingElement.scrollWidth,
      document.scrollingElement.clientWidth,
    ]);
    if (scroll > client) faults.push(`${short(file)}: ${scroll} pixels wide in a 360-pixel window`);
  }
  await page.close();
  return faults;
}

// The cards: the list items around the page's images.
const cardsOf = () =>
  [...document.querySelectorAll('main li, main figure, main article')].filter((c) =>
    c.querySelector('img'),
  );

async function filterFaults(browser, pages, short) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  const faults = [];
  let tried = 0;
  for (const file of pages) {
    await page.goto(pathToFileURL(file).href, { waitUntil: 'load' });
    const box = await page.$('input[type=search]');
    if (!box) continue;
    ++tried;
    const visible = () =>
      page.evaluate(
        `(${cardsOf})().map((c) => [c.checkVisibility(), c.textContent.trim().toLowerCase()])`,
      );
    const before = await visible();
    if (before.length < 2) {
      faults.push(`${short(file)}: a filter box over ${before.length} cards`);
      continue;
    }
    if (before.some(([v]) => !v)) faults.push(`${short(file)}: cards hidden before typing`);
    // The last card's image name, typed as a user would.
    const name = await page.evaluate(`(${cardsOf})().at(-1).querySelector('img').alt`);
    await box.type(name);
    const typed = await visible();
    const shown = typed.filter(([v]) => v);
    const lower = name.toLowerCase();
    if (!typed.at(-1)[0]) faults.push(`${short(file)}: typing "${name}" hides its own card`);
    if (shown.length >= before.length) {
      faults.push(`${short(file)}: typing "${name}" leaves all ${before.length} cards`);
    }
    const stray = shown.filter(([, text]) => !text.includes(lower));
    if (stray.length) faults.push(`${short(file)}: typing "${name}" shows "${stray[0][1]}"`);
    await box.click({ clickCount: 3 });
    await page.keyboard.press('Backspace');
    const cleared = await visible();
    if (cleared.some(([v]) => !v)) faults.push(`${short(file)}: clearing the filter leaves cards hidden`);
  }
  if (!tried) faults.push('no page has a filter box (input type=search)');
  await page.close();
  return faults;
}

// With script off, each choice of the switch gives the cards another background.
async function switchFaults(browser, pages, short) {
  const page = await browser.newPage();
  await page.setJavaScriptEnabled(false);
  await page.setViewport({ width: 1280, height: 900 });
  const faults = [];
  let tried = 0;
  for (const file of pages) {
    await page.goto(pathToFileURL(file).href, { waitUntil: 'load' });
    const radios = await page.$$('input[type=radio]');
    if (!radios.length) continue;
    ++tried;
    if (radios.length < 4) faults.push(`${short(file)}: ${radios.length} background choices, not 4`);
    const looks = new Map();
    for (const radio of radios) {
      const label = await radio.evaluate((r) => r.labels[0]?.textContent.trim() ?? r.value);
      await radio.click();
      // Script is off in the page, not in puppeteer's own evaluation.
      const look = await page.$eval('main', (main) => {
        const card = [...main.querySelectorAll('li, figure, article')].find((c) =>
          c.querySelector('img'),
        );
        if (!card) return null;
        const parts = [card, ...card.querySelectorAll('*')].map((e) => {
          const s = getComputedStyle(e);
          return `${s.backgroundColor} ${s.backgroundImage}`;
        });
        return parts.join('|');
      });
      if (look === null) {
        faults.push(`${short(file)}: no card to look at`);
        break;
      }
      if (looks.has(look)) {
        faults.push(`${short(file)}: "${label}" looks as "${looks.get(look)}" does`);
      }
      looks.set(look, label);
    }
  }
  if (!tried) faults.push('no page has a background switch (radio buttons)');
  await page.close();
  return faults;
}

async function screenshots(browser, fx, dir) {
  fs.mkdirSync(dir, { recursive: true });
  const page = await browser.newPage();
  await page.setViewport({ width: 1200, height: 800 });
  const open = async (file, scheme = 'light') => {
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
    await page.goto(pathToFileURL(file).href, { waitUntil: 'load' });
    await page.evaluate(() =>
      Promise.all([...document.images].map((i) => ((i.loading = 'eager'), i.decode().catch(() => {})))),
    );
  };
  const shot = (name) => page.screenshot({ path: path.join(dir, `${name}.png`) });
  const pageOf = (folder) =>
    fx.written.find((f) => f.endsWith('.htm') && path.dirname(f) === path.join(fx.root, 'images', folder));
  await open(pageOf('buttons'));
  await shot('modern-light');
  await open(pageOf('buttons'), 'dark');
  await shot('modern-dark');
  await open(pageOf('assorted'));
  const checker = await page.$$('input[type=radio]');
  if (checker.length) await checker[0].click();
  await shot('modern-checkerboard');
  await open(pageOf('backgrounds'));
  const view = await page.$('main a[href^="#"]');
  if (view) {
    await view.click();
    await new Promise((r) => setTimeout(r, 300));
  }
  await shot('modern-tiled-view');
  await open(fx.controlScreen);
  await shot('modern-control-screen');
  await page.close();
  console.log(`screenshots in ${dir}`);
}
