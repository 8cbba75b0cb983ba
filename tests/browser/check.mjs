// Checks the pages of one Create as a browser and its users meet them.
//
//   node check.mjs ORLAVIN-BATCH [--page-style modern|classic] [--screenshots DIR] [--keep]
//
// Every page: the Nu HTML checker finds nothing (no error, no warning, no
// note); axe-core finds no WCAG 2.2 A or AA violation in light, in dark and
// with a card's view open; no horizontal scrolling at 360 pixels; Tab reaches
// every card and control and shows where it is; nothing but images loads from
// beside it, and its style and script are at most 12 KiB; every image loads;
// every link and image URL names a file the run wrote or an image of a
// Category folder, and never opens an SVG as a document; a card's view fills
// the window, Tab stays within it, and Escape or Back closes it; with script
// it is a modal dialog named by its image that takes the focus, keeps its
// focus ring in the window, gives the focus back to its card and adds nothing
// to the history, its previous and next go through the cards shown, a large
// image fits the window and a small one zooms with square pixels; the filter
// narrows and clears, and on a series counts and links the matches on its other
// pages; the current page stands out and the page links come at the foot too;
// cards sort and filter by their facts; each card copies its URL and an <img>
// tag; the background switch works with script off, and with script on its
// choice carries to the next page; every fact a card shows is what Chromium
// decodes; the motion switch stops and starts every animation; a name that is
// not UTF-8 reads with U+FFFD and its image loads. A gallery of 200 large
// photos of its own: its first screen fetches under 5 MiB; each card shows
// the photo's small version, and its view (dialog and :target), "full size"
// link and copy buttons the photo itself; the index previews small versions;
// copied elsewhere, all of it still loads. Classic pages get the image and
// link checks only.
// Prints each fault with its page and ends with "N passed, N failed".
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';
import {
  axeFaults,
  cardShapeFaults,
  carryFaults,
  copiedPhotosFaults,
  copyFaults,
  decodableAlone,
  factsFaults,
  fileOf,
  filterFaults,
  firstScreenFaults,
  imagesOf,
  keyboardFaults,
  linkFaults,
  motionFaults,
  narrowFaults,
  pageLinkFaults,
  oddBytesFaults,
  selfContainedFaults,
  seriesFilterFaults,
  smallVersionFaults,
  sortFilterFaults,
  switchFaults,
  travelFaults,
  viewFaults,
  viewFocusFaults,
  viewHistoryFaults,
  viewStepFaults,
  viewZoomFaults,
  visitAll,
  vnuFaults,
} from './checks.mjs';
import { makeFixture, makePhotoFixture, viewSamples } from './fixture.mjs';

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
  // As root (CI) Chromium needs --no-sandbox; a container's /dev/shm may be small.
  args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage', '--font-render-hinting=none'],
});
try {
  const fx = await makeFixture({ batch, root, pageStyle, browser });
  const pages = fx.written.filter((f) => f.endsWith('.htm'));
  const short = (p) => path.relative(root, p);
  console.log(`${pages.length} pages in ${root}`);
  if (fx.report.trim()) console.log(`the run reported:\n${fx.report.trim()}`);
  // Small versions are modern pages' only.
  const px = modern ? makePhotoFixture({ batch, root: path.join(root, 'photos') }) : null;
  const photoPages = px?.pages ?? [];
  if (px) console.log(`${px.pages.length} pages of ${px.photos.length} photos in ${short(px.root)}`);

  const images = imagesOf(fx.folders, new Set(fx.written));
  const decodable = await decodableAlone(browser, root, [...images.keys()]);
  if (px) {
    // The photos were made to decode; a page that breaks one is at fault.
    for (const [file, kind] of imagesOf([px.folder], new Set(px.written))) {
      images.set(file, kind);
      decodable.add(file);
    }
  }
  const allowed = new Set([...fx.written, ...(px?.written ?? []), ...images.keys()]);

  const seen = await visitAll(browser, [...pages, ...photoPages]);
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
    check(
      'the tree works served over HTTP and moved',
      await travelFaults(browser, root, pages, allowed, images, decodable, short),
    );
    check(
      'each page is one file with at most 12 KiB of style and script',
      selfContainedFaults(seen, short),
    );
    const all = [...pages, ...photoPages];
    check('the Nu HTML checker finds nothing', await vnuFaults(all, short));
    check('axe-core finds no WCAG 2.2 A/AA violation', await axeFaults(browser, all, short));
    check('no horizontal scrolling at 360 pixels', await narrowFaults(browser, all, short));
    check(
      'Tab reaches every card and control, with a visible focus',
      await keyboardFaults(browser, pages, short),
    );
    check(
      'the background chosen carries to the next page',
      await carryFaults(browser, pages, short),
    );
    check(
      'a card opens its view, Escape and Back close it',
      await viewFaults(browser, pages, short),
    );
    check(
      "a card's view is a modal dialog named by its image: the focus goes in, its ring shows in the window, and comes back to the card",
      await viewFocusFaults(browser, pages, short),
    );
    check(
      'opening and closing a view adds nothing to the history',
      await viewHistoryFaults(browser, pages, short),
    );
    check(
      'previous and next, by keys and buttons, go through the cards the filter shows',
      await viewStepFaults(browser, pages, short),
    );
    check(
      'a large image fits the window, a small one zooms to 4x with square pixels',
      await viewZoomFaults(browser, pages, short, viewSamples),
    );
    check('the filter narrows and clears', await filterFaults(browser, pages, short));
    check(
      'a bar keeps its height, a name three lines on its card and whole in the view',
      await cardShapeFaults(browser, pages, short),
    );
    check(
      'the background switch works without script',
      await switchFaults(browser, pages, short),
    );
    check(
      "a series' filter counts and links the matches on its other pages",
      await seriesFilterFaults(browser, pages, short),
    );
    check(
      'the current page stands out, and the page links come after the cards too',
      await pageLinkFaults(browser, pages, short),
    );
    check(
      'cards sort by name, pixel size, file size and type, and filter by type, transparency and animation',
      await sortFilterFaults(browser, pages, short),
    );
    check(
      "a card's buttons copy its URL and an <img> tag, and say so",
      await copyFaults(browser, pages, short),
    );
    const cardPages = pages.filter((p) => p !== fx.controlScreen);
    const facts = await factsFaults(browser, root, cardPages, fx.samples, short);
    check('every fact a card shows is what Chromium decodes', facts.faults);
    console.log(`     misses (facts not shown, allowed): ${facts.misses.length}`);
    for (const m of facts.misses) console.log(`       ${m}`);
    check(
      'the motion switch stops and starts every animation, stopped for reduced motion',
      await motionFaults(browser, pages, short),
    );
    check(
      'a name that is not UTF-8 shows U+FFFD and its image loads',
      await oddBytesFaults(browser, pages, short),
    );
    const first = await firstScreenFaults(browser, px, 5 << 20, short);
    check('the first screen of 200 large photos fetches under 5 MiB', first.faults);
    console.log(
      `     fetched before scrolling at 1280 x 900: ${(first.got.bytes / 1048576).toFixed(2)} MiB, ` +
        `${first.got.images} images`,
    );
    check(
      "a large photo's card shows its small version; its view, \"full size\" link and copy buttons the photo",
      await smallVersionFaults(browser, px, short),
    );
    check(
      "the photos' tree copied elsewhere still shows its small versions and photos",
      await copiedPhotosFaults(browser, px, short),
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

async function screenshots(browser, fx, dir) {
  fs.mkdirSync(dir, { recursive: true });
  const page = await browser.newPage();
  await page.setViewport({ width: 1200, height: 800 });
  const open = async (file, scheme = 'light') => {
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
    await page.goto(pathToFileURL(file).href, { waitUntil: 'load' });
    await page.evaluate(() =>
      Promise.all(
        [...document.images].map((i) => ((i.loading = 'eager'), i.decode().catch(() => {}))),
      ),
    );
  };
  const shot = (name) => page.screenshot({ path: path.join(dir, `${name}.png`) });
  const pageOf = (folder) =>
    fx.written.find(
      (f) => f.endsWith('.htm') && path.dirname(f) === path.join(fx.root, 'images', folder),
    );
  // Picks the background switch's choice whose label matches.
  const choose = async (pattern) => {
    for (const radio of await page.$$('input[type=radio]')) {
      const label = await radio.evaluate((r) => r.labels[0]?.textContent ?? '');
      if (pattern.test(label)) await radio.click();
    }
  };
  await open(pageOf('buttons'));
  await choose(/light/i);
  await shot('modern-light');
  await open(pageOf('buttons'), 'dark');
  await choose(/dark/i);
  await shot('modern-dark');
  await open(pageOf('buttons'));
  await choose(/checker/i);
  await shot('modern-checkerboard');
  await open(pageOf('backgrounds'));
  // The samples' checks.gif, whose tiles show where one ends and the next begins.
  const view = await page.evaluateHandle(() => {
    const cards = [...document.querySelectorAll('main li')];
    const card = cards.find((c) => c.textContent.includes('checks.gif')) ?? cards[0];
    return card?.querySelector('a[href^="#"]');
  });
  if (view.asElement()) {
    await view.click();
    await new Promise((r) => setTimeout(r, 300));
  }
  await shot('modern-tiled-view');
  // The viewer: a photograph larger than the window fitted, the 16 x 16 bullet at 4x.
  for (const [sample, zoom, name] of [
    [viewSamples.large, null, 'modern-view-fit'],
    [viewSamples.small, /^4\s*[×x]$/i, 'modern-view-4x'],
  ]) {
    await open(pageOf('assorted'));
    await page.evaluate((alt) => {
      [...document.querySelectorAll('main li img')].find((i) => i.alt === alt)?.closest('a').click();
    }, sample);
    if (zoom) {
      for (const b of await page.$$('dialog[open] button')) {
        if (zoom.test(await b.evaluate((e) => e.textContent.trim()))) await b.click();
      }
    }
    await page.evaluate(() => document.querySelector('dialog[open] img')?.decode().catch(() => {}));
    await new Promise((r) => setTimeout(r, 300));
    await shot(name);
  }
  await open(fx.controlScreen);
  await shot('modern-control-screen');
  // The Bars' first page, filtered to names on each page of its series.
  await open(fx.written.find((f) => /bars?1\.htm$/.test(f)));
  await page.type('input[type=search]', 'series-0');
  await shot('modern-series-filter');
  await page.close();
  console.log(`screenshots in ${dir}`);
}
