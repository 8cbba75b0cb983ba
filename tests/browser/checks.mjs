// The checks of a gallery's pages, each returning its faults as lines that
// name the page and the problem.
import { execFile } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { promisify } from 'node:util';

const require = createRequire(import.meta.url);
const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const vnuJar = path.join(import.meta.dirname, 'node_modules/vnu-jar/build/dist/vnu.jar');
const wcagTags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'];

// The files of the Category folders that the run did not write, each with
// whether it is an SVG.
export function imagesOf(folders, written) {
  const out = new Map();
  for (const folder of folders) {
    for (const name of fs.readdirSync(folder, { encoding: 'buffer' })) {
      const bytes = Buffer.concat([Buffer.from(folder + path.sep), name]);
      const file = pathOfBytes(bytes);
      if (written.has(file) || !fs.statSync(bytes).isFile()) continue;
      const head = fs.readFileSync(bytes).subarray(0, 4096).toString('latin1');
      out.set(file, { svg: /<svg[\s>/]/.test(head) });
    }
  }
  return out;
}

// The bytes of a path that are not UTF-8 (a name from an old collection),
// by the string that stands for them: each byte as Latin-1.
const oddPaths = new Map();

// A path's bytes as one string: UTF-8 where they are, else Latin-1.
export function pathOfBytes(bytes) {
  try {
    return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
  } catch {
    const file = bytes.toString('latin1');
    oddPaths.set(file, bytes);
    return file;
  }
}

// A file's URL, its exact bytes percent-encoded.
export function fileUrlOf(file) {
  const bytes = oddPaths.get(file);
  if (!bytes) return pathToFileURL(file).href;
  const safe = /[A-Za-z0-9\-._~\/]/;
  return `file://${[...bytes].map((b) => (safe.test(String.fromCharCode(b)) && b < 128 ? String.fromCharCode(b) : `%${b.toString(16).toUpperCase().padStart(2, '0')}`)).join('')}`;
}

// A URL's path as the bytes its percent-encoding names.
function bytesOfPath(pathname) {
  return Buffer.from(
    pathname.replace(/%([0-9a-f]{2})/gi, (_, h) => String.fromCharCode(parseInt(h, 16))),
    'latin1',
  );
}

export function fileOf(url) {
  if (!url.startsWith('file:')) return null;
  const bare = url.split('#')[0];
  try {
    return fileURLToPath(bare);
  } catch {
    // Percent-encoded bytes that are not UTF-8.
    const { host, pathname } = new URL(bare);
    if (host !== '') return null;
    return pathOfBytes(bytesOfPath(pathname));
  }
}

// Which image files Chromium shows when loaded on their own: an image that
// fails alone is the fixture's (a header with filler), not the page's fault.
export async function decodableAlone(browser, dir, files) {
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
    files.map(fileUrlOf),
  );
  await page.close();
  fs.rmSync(blank);
  return new Set(files.filter((_, i) => ok[i]));
}

// Each page once: its links, image URLs (elements and CSS), ids and the
// images that did not load, lazy ones included. `urlOf` gives the address a
// page is opened at (its file URL unless the pages are served or moved).
export async function visitAll(browser, pages, urlOf = (file) => pathToFileURL(file).href) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  const out = [];
  for (const file of pages) {
    await page.goto(urlOf(file), { waitUntil: 'load' });
    const found = await page.evaluate(async () => {
      const abs = (u) => new URL(u, document.baseURI).href;
      // The backgrounds as the browser reads them: computed, the URL whole and
      // quoted, whatever escapes the page used.
      const cssUrls = new Set();
      for (const e of document.querySelectorAll('*')) {
        const image = getComputedStyle(e).backgroundImage;
        for (const m of image.matchAll(/url\("((?:[^"\\]|\\.)*)"\)/g)) {
          cssUrls.add(m[1].replace(/\\(.)/g, '$1'));
        }
      }
      // Classic pages' BACKGROUND attribute.
      document.querySelectorAll('[background]').forEach((e) =>
        cssUrls.add(abs(e.getAttribute('background'))),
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
      const cssList = [...cssUrls];
      const cssOk = await Promise.all(
        cssList.map((u) => {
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
          shown: a.localName === 'link' || a.checkVisibility(),
        })),
        // Each candidate of a srcset as well (its URL, before the size).
        sources: [
          ...imgs.map((i) => i.src),
          ...imgs.flatMap((i) =>
            i.srcset ? i.srcset.split(/,\s+/).map((c) => abs(c.trim().split(/\s+/)[0])) : [],
          ),
          ...cssList,
        ],
        ids: [...document.querySelectorAll('[id]')].map((e) => e.id),
        external: [
          ...document.querySelectorAll('script[src], link[rel~=stylesheet], iframe, object, embed'),
        ].map((e) => e.outerHTML.slice(0, 80)),
        inlineBytes: new TextEncoder().encode(
          [...document.querySelectorAll('style, script')].map((e) => e.textContent).join(''),
        ).length,
        broken: [
          ...imgs.filter((_, i) => !imgOk[i]).map((i) => i.src),
          ...cssList.filter((_, i) => !cssOk[i]),
        ],
      };
    });
    out.push({ page: file, url: page.url(), ...found });
  }
  await page.close();
  return out;
}

// `fileOfUrl` tells the file a URL names, null for one outside the run's
// files (the file URL's own file unless the pages are served or moved).
export function linkFaults(seen, allowed, images, short, fileOfUrl = fileOf) {
  const ids = new Map(seen.map((s) => [s.page, new Set(s.ids)]));
  const faults = [];
  for (const s of seen) {
    const where = short(s.page);
    const targets = [
      ...s.links.map((l) => ({ ...l, kind: l.anchor ? 'link' : 'resource' })),
      ...s.sources.map((u) => ({ url: u, attr: u, kind: 'image' })),
    ];
    for (const t of targets) {
      const file = fileOfUrl(t.url);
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
      const own = fileOfUrl(s.url);
      // A hidden link that leads nowhere closes a view (it clears :target).
      const closes = file === own && !t.shown;
      if (t.kind === 'link' && hash && ids.has(file) && !ids.get(file).has(hash) && !closes) {
        faults.push(`${where}: link "${t.attr}" points at no element of ${short(file)}`);
      }
      if (t.attr === '#') faults.push(`${where}: a link to "#" goes nowhere`);
    }
  }
  return faults;
}

export async function vnuFaults(pages, short) {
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
      (m.extract ? ` [${m.extract.replace(/\n/g, ' ').trim()}]` : '');
  });
}

// In the light and the dark scheme, and with the first card's view open: at
// its address, and opened by a click (with script, the dialog).
export async function axeFaults(browser, pages, short) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  const faults = [];
  const audit = async (where) => {
    await page.evaluate(axeSource);
    const violations = await page.evaluate(
      (tags) =>
        window.axe
          .run(document, { runOnly: { type: 'tag', values: tags }, resultTypes: ['violations'] })
          .then((r) =>
            r.violations.map((v) => ({
              id: v.id,
              help: v.help,
              nodes: v.nodes.map((n) => n.target.join(' ')),
            })),
          ),
      wcagTags,
    );
    for (const v of violations) {
      const nodes = v.nodes.slice(0, 3).join(', ') + (v.nodes.length > 3 ? ', ...' : '');
      faults.push(`${where}: ${v.id}: ${v.help} (${v.nodes.length}: ${nodes})`);
    }
  };
  for (const file of pages) {
    const url = pathToFileURL(file).href;
    for (const scheme of ['light', 'dark']) {
      await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
      await page.goto(url, { waitUntil: 'load' });
      await audit(`${short(file)} (${scheme})`);
    }
    const card = await page.$eval('main li a[href^="#"]', (a) => a.hash).catch(() => null);
    if (card) {
      await page.goto(url + card, { waitUntil: 'load' });
      await audit(`${short(file)}${card} (dark, the view open)`);
      await page.goto(url, { waitUntil: 'load' });
      await page.click('main li a[href^="#"]');
      await audit(`${short(file)} (dark, the view opened by a click)`);
    }
  }
  await page.close();
  return faults;
}

export async function narrowFaults(browser, pages, short) {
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

// The cards of a Category's page (the one with a filter box): the list items
// around its images.
const cardsOf = () =>
  document.querySelector('input[type=search]')
    ? [...document.querySelectorAll('main li, main figure, main article')].filter((c) =>
        c.querySelector('img'),
      )
    : [];

export async function filterFaults(browser, pages, short) {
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
    if (cleared.some(([v]) => !v)) {
      faults.push(`${short(file)}: clearing the filter leaves cards hidden`);
    }
  }
  if (!tried) faults.push('no page has a filter box (input type=search)');
  await page.close();
  return faults;
}

// With script off, each choice of the switch gives the cards another background.
export async function switchFaults(browser, pages, short) {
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
    if (radios.length < 4) {
      faults.push(`${short(file)}: ${radios.length} background choices, not 4`);
    }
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

// Tab through each page: every card and every control takes the focus, and
// the focused element shows it (an outline or a shadow).
export async function keyboardFaults(browser, pages, short) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  const faults = [];
  for (const file of pages) {
    await page.goto(pathToFileURL(file).href, { waitUntil: 'load' });
    const where = short(file);
    await page.evaluate(() => {
      window.reached = new Set();
      window.unseen = [];
    });
    const stops = await page.evaluate(
      () =>
        document.querySelectorAll('a[href], input, button, select, textarea, summary, [tabindex]')
          .length,
    );
    for (let i = 0; i <= stops; ++i) {
      await page.keyboard.press('Tab');
      await page.evaluate(() => {
        const e = document.activeElement;
        if (!e || e === document.body) return;
        window.reached.add(e);
        const s = getComputedStyle(e);
        const ring =
          (s.outlineStyle !== 'none' && parseFloat(s.outlineWidth) > 0) || s.boxShadow !== 'none';
        if (!ring) window.unseen.push(e.outerHTML.slice(0, 80));
      });
    }
    const missed = await page.evaluate(`(() => {
      const cards = (${cardsOf})().filter((c) => c.checkVisibility());
      const controls = [...document.querySelectorAll('a[href], input, button, select, summary')]
        .filter((e) => e.checkVisibility() || e.labels?.[0]?.checkVisibility());
      const reached = [...window.reached];
      const radioGroups = new Set(reached.filter((e) => e.type === 'radio').map((e) => e.name));
      return {
        cards: cards
          .filter((c) => !reached.some((e) => c.contains(e)))
          .map((c) => c.textContent.trim().slice(0, 40)),
        controls: controls
          .filter((e) => !window.reached.has(e) && !(e.type === 'radio' && radioGroups.has(e.name)))
          .map((e) => e.outerHTML.slice(0, 80)),
        unseen: [...new Set(window.unseen)],
      };
    })()`);
    for (const c of missed.cards.slice(0, 3)) {
      faults.push(`${where}: Tab never reaches the card "${c}"`);
    }
    for (const c of missed.controls.slice(0, 3)) faults.push(`${where}: Tab never reaches ${c}`);
    for (const c of missed.unseen.slice(0, 3)) faults.push(`${where}: no visible focus on ${c}`);
  }
  await page.close();
  return faults;
}

// Each page one file: nothing loaded beside it but images, and at most 12 KiB
// of style and script (the viewer, the list's tools and the motion switch; a
// page of a long series carries them all again, so they stay small).
export function selfContainedFaults(seen, short) {
  return seen.flatMap((s) => [
    ...s.external.map((e) => `${short(s.page)}: loads ${e}`),
    ...(s.inlineBytes > 12288
      ? [`${short(s.page)}: ${s.inlineBytes} bytes of style and script`]
      : []),
  ]);
}

// A card's link opens its view over the whole window (with script on the
// dialog, without it the card as the :target), and Tab stays within it;
// Escape closes it with script on, Back with script off.
export async function viewFaults(browser, pages, short) {
  const faults = [];
  for (const script of [true, false]) {
    const page = await browser.newPage();
    await page.setJavaScriptEnabled(script);
    await page.setViewport({ width: 1280, height: 900 });
    for (const file of pages) {
      await page.goto(pathToFileURL(file).href, { waitUntil: 'load' });
      const link = await page.$('main li a[href^="#"]');
      if (!link) continue;
      const where = `${short(file)} (script ${script ? 'on' : 'off'})`;
      await link.click();
      const open = await page.$eval('main', (main) => {
        const view = main.querySelector(':target, dialog[open]');
        const box = view?.getBoundingClientRect();
        return box ? box.width >= innerWidth - 20 && box.height >= innerHeight - 20 : null;
      });
      if (!open) {
        const what = open === null ? 'nothing' : 'a view smaller than the window';
        faults.push(`${where}: the first card's link opens ${what}`);
        continue;
      }
      // Tab stays on what the view shows, never on a control behind it.
      for (let i = 0; i < 6; ++i) {
        await page.keyboard.press('Tab');
        const hidden = await page.evaluate(() => {
          const e = document.activeElement;
          if (!e || e === document.body || e.closest(':target, dialog[open]')) return null;
          const box = e.getBoundingClientRect();
          const top = document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2);
          return top && (e.contains(top) || top.contains(e)) ? null : e.outerHTML.slice(0, 80);
        });
        if (hidden) {
          faults.push(`${where}: with the view open, Tab reaches ${hidden} behind it`);
          break;
        }
      }
      if (script) await page.keyboard.press('Escape');
      else await page.goBack();
      const closed = await page.$eval('main', (main) => !main.querySelector(':target, dialog[open]'));
      if (!closed) faults.push(`${where}: ${script ? 'Escape' : 'Back'} leaves the view open`);
    }
    await page.close();
  }
  return faults;
}

// With script on, the background chosen on a page of a series is the one
// chosen on the next (Chromium keeps storage for pages opened from disk).
export async function carryFaults(browser, pages, short) {
  const page = await browser.newPage();
  const faults = [];
  let tried = 0;
  for (const file of pages) {
    await page.goto(pathToFileURL(file).href, { waitUntil: 'load' });
    const next = await page.$('a[rel~=next]');
    const radios = await page.$$('input[type=radio]');
    if (!next || radios.length < 2) continue;
    ++tried;
    const unchecked = [];
    for (const r of radios) if (!(await r.evaluate((e) => e.checked))) unchecked.push(r);
    const chosen = await unchecked.at(-1).evaluate((e) => e.value);
    await unchecked.at(-1).click();
    await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), next.click()]);
    const now = await page.$eval('input[type=radio]:checked', (e) => e.value).catch(() => null);
    if (now !== chosen) {
      faults.push(`${short(file)}: "${chosen}" chosen, the next page shows "${now}"`);
    }
  }
  if (!tried) faults.push('no page with a background switch links a next page');
  await page.close();
  return faults;
}

// The gallery served over HTTP from the folder above all its folders, as a web
// server would: each page opened there, every image loads and every link and
// image URL names a file of the run, served. Then the same with the whole tree
// moved elsewhere: nothing may reach back to where it was made.
export async function travelFaults(browser, root, pages, allowed, images, decodable, short) {
  const faults = [];
  const visit = async (label, urlOf, fileOfUrl) => {
    const seen = await visitAll(browser, pages, urlOf);
    for (const s of seen) {
      for (const u of s.broken) {
        const file = fileOfUrl(u);
        if (!file || decodable.has(file) || !images.has(file)) {
          faults.push(`${label}: ${short(s.page)}: broken image ${u}`);
        }
      }
    }
    faults.push(...linkFaults(seen, allowed, images, short, fileOfUrl).map((f) => `${label}: ${f}`));
  };

  const { base, served, close } = await serve(root);
  try {
    await visit('served over HTTP', served, (url) => {
      if (!url.startsWith(`${base}/`)) return null;
      return pathOfBytes(Buffer.concat([Buffer.from(root), bytesOfPath(new URL(url).pathname)]));
    });
  } finally {
    close();
  }

  const moved = `${root}-moved`;
  fs.renameSync(root, moved);
  try {
    await visit(
      'moved',
      (file) => pathToFileURL(moved + file.slice(root.length)).href,
      (url) => {
        const file = fileOf(url);
        return file?.startsWith(moved + path.sep) ? root + file.slice(moved.length) : null;
      },
    );
  } finally {
    fs.renameSync(moved, root);
  }
  return faults;
}

// Serves the folder `root` at http://127.0.0.1 as a web server would; a
// URL's percent-encoded bytes name the file's bytes, UTF-8 or not.
async function serve(root) {
  const server = http.createServer((request, response) => {
    const encoded = new URL(request.url, 'http://x').pathname;
    const bytes = bytesOfPath(encoded);
    const file = Buffer.concat([Buffer.from(root), bytes]);
    const inside = bytes.toString('latin1').split('/').every((p) => p !== '..');
    if (!inside || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': contentTypeOf(bytes.toString('latin1')) });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const base = `http://127.0.0.1:${server.address().port}`;
  const served = (file) =>
    base + path.relative(root, file).split(path.sep).map(encodeURIComponent).map((p) => `/${p}`).join('');
  return { base, served, close: () => server.close() };
}

function contentTypeOf(file) {
  const types = {
    '.htm': 'text/html', '.png': 'image/png', '.gif': 'image/gif', '.jpg': 'image/jpeg',
    '.jpeg': 'image/jpeg', '.svg': 'image/svg+xml', '.webp': 'image/webp', '.avif': 'image/avif',
    '.ico': 'image/x-icon', '.bmp': 'image/bmp', '.apng': 'image/apng',
  };
  return types[path.extname(file).toLowerCase()] ?? 'application/octet-stream';
}

// A bar keeps its height on its card (scaled to the card a long bar is a
// hairline), and a name takes at most three lines there, whole in the view.
export async function cardShapeFaults(browser, pages, short) {
  const faults = [];
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  for (const file of pages) {
    await page.goto(pathToFileURL(file).href, { waitUntil: 'load' });
    // The Bars' page or series: bars.htm, bar1.htm ...
    const isBars = /^bars?\d*\.htm$/.test(path.basename(file));
    const found = await page.evaluate(async (isBars) => {
      const out = [];
      const bars = isBars ? [...document.querySelectorAll('main li img')] : [];
      await Promise.all(bars.map((i) => ((i.loading = 'eager'), i.decode().catch(() => {}))));
      for (const img of bars) {
        const shown = img.getBoundingClientRect().height;
        if (img.naturalHeight > 0 && img.naturalHeight <= 100 && Math.abs(shown - img.naturalHeight) > 0.5) {
          out.push(`bar ${img.alt} shown ${shown.toFixed(2)} px high, not its ${img.naturalHeight}`);
        }
      }
      const names = [...document.querySelectorAll('main li p:first-of-type')];
      const longest = names.reduce((a, p) => (p.textContent.length > (a?.textContent.length ?? 0) ? p : a), null);
      for (const p of names) {
        const lines = p.getBoundingClientRect().height / parseFloat(getComputedStyle(p).lineHeight);
        if (lines > 3.05) out.push(`the name ${p.textContent.slice(0, 40)} takes ${lines.toFixed(1)} lines`);
      }
      return { out, longest: longest?.closest('li')?.id ?? null };
    }, isBars);
    faults.push(...found.out.map((f) => `${short(file)}: ${f}`));
    if (found.longest) {
      await page.goto(`${pathToFileURL(file).href}#${found.longest}`, { waitUntil: 'load' });
      const cut = await page.$eval(`#${found.longest} p`, (p) => p.scrollHeight > p.clientHeight + 1);
      if (cut) faults.push(`${short(file)}: the view cuts the name of #${found.longest}`);
    }
  }
  await page.close();
  return faults;
}

// The view a card opens with script on: the dialog shown, or null. Run in the page.
const shownView = () =>
  [...document.querySelectorAll('dialog, [role=dialog]')].find((e) => e.checkVisibility()) ??
  null;

// Where the focus is and whether its ring shows whole inside the window. Run in the page.
function focusState() {
  const view = [...document.querySelectorAll('dialog, [role=dialog]')].find((e) =>
    e.checkVisibility(),
  );
  const e = document.activeElement;
  if (!e || e === document.body) return { inView: false, what: 'nothing', ring: null };
  const s = getComputedStyle(e);
  const outline = s.outlineStyle !== 'none' ? parseFloat(s.outlineWidth) : 0;
  const reach = outline > 0 ? outline + Math.max(0, parseFloat(s.outlineOffset)) : 0;
  const box = e.getBoundingClientRect();
  const ring =
    outline > 0 || s.boxShadow !== 'none'
      ? {
          inside:
            box.left - reach >= 0 &&
            box.top - reach >= 0 &&
            box.right + reach <= innerWidth &&
            box.bottom + reach <= innerHeight,
          box: [box.left - reach, box.top - reach, box.right + reach, box.bottom + reach].map(
            Math.round,
          ),
        }
      : null;
  return {
    inView: !!view?.contains(e),
    what: e.outerHTML.slice(0, 60),
    card: e.closest('li')?.id ?? null,
    ring,
  };
}

// Opens the view of the card whose link is `link` as a keyboard user does.
async function openByKeyboard(page, link) {
  await link.focus();
  await page.keyboard.press('Enter');
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
}

// A button of the open view by its text.
async function viewButton(page, pattern) {
  const buttons = await page.$$('dialog[open] button, [role=dialog] button');
  for (const b of buttons) {
    const text = await b.evaluate((e) => (e.getAttribute('aria-label') ?? e.textContent).trim());
    if (pattern.test(text)) return b;
  }
  return null;
}

// The pages with cards, each opened with script on at 1280 x 900.
async function eachCardPage(browser, pages, visit) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  try {
    for (const file of pages) {
      await page.goto(pathToFileURL(file).href, { waitUntil: 'load' });
      if (!(await page.$('main li a[href^="#"]'))) continue;
      await visit(page, file);
    }
  } finally {
    await page.close();
  }
}

// A name as an accessible name reads: blanks collapsed, none at the ends.
const words = (text) => (text ?? '').replace(/\s+/g, ' ').trim();

// A card's view is a modal dialog named by its image's name; opened from the
// keyboard it takes the focus and shows its ring inside the window, Tab keeps
// to it with the ring in sight, and Close or Escape give the focus back to the
// card shown last (the next one, after ArrowRight).
export async function viewFocusFaults(browser, pages, short) {
  const faults = [];
  await eachCardPage(browser, pages, async (page, file) => {
    const where = short(file);
    for (const how of ['Close', 'Escape']) {
      const link = await page.$('main li a[href^="#"]');
      const card = await link.evaluate((a) => ({ id: a.closest('li').id, name: a.querySelector('img')?.alt }));
      await openByKeyboard(page, link);
      const view = await page.evaluateHandle(shownView);
      if (!view.asElement()) {
        faults.push(`${where}: the card's link opens no dialog`);
        return;
      }
      if (how === 'Close') {
        const ax = await page.accessibility.snapshot({ root: view.asElement(), interestingOnly: false });
        const modal = await view.evaluate((v) => v.matches(':modal') || v.getAttribute('aria-modal') === 'true');
        if (ax?.role !== 'dialog') faults.push(`${where}: the view's role is ${ax?.role}, not dialog`);
        if (words(ax?.name) !== words(card.name)) {
          faults.push(`${where}: the view is named "${ax?.name}", not "${card.name}"`);
        }
        if (!modal) faults.push(`${where}: the view is not modal`);
      }
      let state = await page.evaluate(focusState);
      if (!state.inView) faults.push(`${where}: opened, the focus is on ${state.what}, outside the view`);
      for (let i = 0; i < 10 && how === 'Close'; ++i) {
        if (!state.ring) faults.push(`${where}: no focus ring on ${state.what} in the view`);
        else if (!state.ring.inside) {
          faults.push(`${where}: the focus ring of ${state.what} reaches out of the window (${state.ring.box})`);
        }
        if (!state.inView || !state.ring?.inside) break;
        await page.keyboard.press('Tab');
        state = await page.evaluate(focusState);
        // Past the last control the focus may go to the browser's own, as a
        // modal dialog lets it, and the next Tab brings it back.
        if (state.what === 'nothing') {
          await page.keyboard.press('Tab');
          state = await page.evaluate(focusState);
        }
        if (!state.inView) faults.push(`${where}: Tab leaves the view for ${state.what}`);
      }
      // Shown the next card, the view gives the focus to that one.
      await page.keyboard.press('ArrowRight');
      card.id = await page.evaluate(
        `(() => { const cards = (${cardsOf})().filter((c) => c.checkVisibility());
          return cards[(cards.findIndex((c) => c.id === '${card.id}') + 1) % cards.length].id; })()`,
      );
      if (how === 'Close') {
        const close = await viewButton(page, /^close/i);
        if (!close) {
          faults.push(`${where}: the view has no Close button`);
          return;
        }
        await close.focus();
        await page.keyboard.press('Enter');
      } else {
        await page.keyboard.press('Escape');
      }
      await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
      const after = await page.evaluate(focusState);
      const open = await page.evaluate(shownView);
      if (open) faults.push(`${where}: ${how} leaves the view open`);
      if (after.card !== card.id) {
        faults.push(`${where}: after ${how} the focus is on ${after.what}, not the card #${card.id}`);
      }
    }
  });
  return faults;
}

// Opening and closing a view adds nothing to the history: its length and the
// address stay, and Back afterwards leaves the page rather than reopening it.
export async function viewHistoryFaults(browser, pages, short) {
  const faults = [];
  await eachCardPage(browser, pages, async (page, file) => {
    const where = short(file);
    await page.goto('about:blank');
    await page.goto(pathToFileURL(file).href, { waitUntil: 'load' });
    const before = await page.evaluate(() => [history.length, location.href]);
    // Close last: without script a "Close the view" link adds an entry that Back reopens.
    for (const how of ['Escape', 'Close']) {
      await (await page.$('main li a[href^="#"]')).click();
      if (how === 'Escape') await page.keyboard.press('Escape');
      else {
        const close = (await viewButton(page, /^close/i)) ?? (await page.$('main a.x'));
        await close?.click();
      }
      const now = await page.evaluate(() => [history.length, location.href]);
      if (now[0] !== before[0]) {
        faults.push(`${where}: opened and closed by ${how}, the history holds ${now[0] - before[0]} more`);
      }
      if (now[1] !== before[1]) faults.push(`${where}: opened and closed by ${how}, the address is ${now[1]}`);
    }
    await page.goBack({ waitUntil: 'load' });
    const back = await page.evaluate(
      () => location.protocol === 'file:' && !!document.querySelector(':target, dialog[open]'),
    );
    if (back) faults.push(`${where}: Back after closing reopens a view (${page.url()})`);
  });
  return faults;
}

// Previous and next, by the arrow keys and by the buttons, go to the cards the
// filter leaves shown, in the page's order, and round from the last to the first.
export async function viewStepFaults(browser, pages, short) {
  const faults = [];
  let tried = 0;
  await eachCardPage(browser, pages, async (page, file) => {
    const where = short(file);
    const box = await page.$('input[type=search]');
    if (!box) return;
    // A filter that hides a card between two it shows: the extension of a
    // card's name that leaves such a gap, typed, and the cards then shown.
    const ext = await page.evaluate(`(() => {
      const names = (${cardsOf})().map((c) => c.querySelector('p').textContent.toLowerCase());
      for (const ext of new Set(names.map((n) => n.slice(n.lastIndexOf('.'))))) {
        const shown = names.flatMap((n, i) => (n.includes(ext) ? [i] : []));
        if (shown.some((i, k) => k + 1 < shown.length && shown[k + 1] > i + 1)) return ext;
      }
      return null;
    })()`);
    if (!ext) return;
    await box.type(ext);
    const plan = await page.evaluate(`(() => {
      const cards = (${cardsOf})();
      const shown = cards.flatMap((c, i) => (c.checkVisibility() ? [i] : []));
      const at = shown.findIndex((i, k) => k + 1 < shown.length && shown[k + 1] > i + 1);
      return at < 0 ? null : { names: shown.map((i) => cards[i].querySelector('img').alt), at };
    })()`);
    if (!plan) return;
    plan.ext = ext;
    ++tried;
    const name = async () => {
      const view = await page.evaluateHandle(shownView);
      if (!view.asElement()) return null;
      return words((await page.accessibility.snapshot({ root: view.asElement() }))?.name);
    };
    const from = plan.names[plan.at];
    const next = plan.names[plan.at + 1];
    await page.evaluate((alt) => {
      [...document.querySelectorAll('main li img')].find((i) => i.alt === alt).closest('a').click();
    }, from);
    if ((await name()) !== words(from)) {
      faults.push(`${where}: the view of "${from}" opens as "${await name()}"`);
      return;
    }
    const steps = [
      ['ArrowRight', next],
      ['ArrowLeft', from],
      [/^next/i, next],
      [/^prev/i, from],
    ];
    for (const [how, expected] of steps) {
      if (typeof how === 'string') await page.keyboard.press(how);
      else {
        const button = await viewButton(page, how);
        if (!button) {
          faults.push(`${where}: the view has no button ${how}`);
          continue;
        }
        await button.click();
      }
      const shown = await name();
      if (shown !== words(expected)) {
        faults.push(`${where}: with "${plan.ext}" in the filter, ${how} shows "${shown}", not "${expected}"`);
      }
    }
    // Round: Previous from the first shown card is the last.
    await page.keyboard.press('Escape');
    await page.evaluate((alt) => {
      [...document.querySelectorAll('main li img')].find((i) => i.alt === alt).closest('a').click();
    }, plan.names[0]);
    await page.keyboard.press('ArrowLeft');
    if ((await name()) !== words(plan.names.at(-1))) {
      faults.push(`${where}: ArrowLeft on the first card shows "${await name()}", not the last "${plan.names.at(-1)}"`);
    }
    await page.keyboard.press('Escape');
  });
  if (!tried) faults.push('no page has a filter that hides a card between two it shows');
  return faults;
}

// A large image opens fitted: the whole of it and its facts in the window.
// A small one at 4x is four times its size with its pixels kept square.
export async function viewZoomFaults(browser, pages, short, samples) {
  const faults = [];
  const found = new Set();
  await eachCardPage(browser, pages, async (page, file) => {
    const where = short(file);
    for (const [kind, alt] of Object.entries(samples)) {
      const link = await page.evaluateHandle(
        (alt) => [...document.querySelectorAll('main li img')].find((i) => i.alt === alt)?.closest('a'),
        alt,
      );
      if (!link.asElement()) continue;
      found.add(kind);
      await link.asElement().click();
      const view = await page.evaluateHandle(shownView);
      if (!view.asElement()) {
        faults.push(`${where}: "${alt}" opens no dialog`);
        continue;
      }
      if (kind === 'small') {
        const four = await viewButton(page, /^4\s*[×x]$/i);
        if (!four) {
          faults.push(`${where}: the view of "${alt}" has no 4× zoom`);
          await page.keyboard.press('Escape');
          continue;
        }
        await four.click();
      }
      const seen = await view.evaluate(async (v) => {
        const img = v.querySelector('img');
        await img.decode().catch(() => {});
        await new Promise((r) => requestAnimationFrame(() => r()));
        const box = img.getBoundingClientRect();
        const facts = [...v.querySelectorAll('p')].map((p) => p.getBoundingClientRect());
        return {
          natural: [img.naturalWidth, img.naturalHeight],
          box: [box.left, box.top, box.width, box.height],
          rendering: getComputedStyle(img).imageRendering,
          factsInside: facts.length > 0 && facts.every((r) => r.top >= 0 && r.bottom <= innerHeight),
          window: [innerWidth, innerHeight],
        };
      });
      const [x, y, w, h] = seen.box;
      const [ww, wh] = seen.window;
      const [nw, nh] = seen.natural;
      if (kind === 'large') {
        if (x < 0 || y < 0 || x + w > ww + 0.5 || y + h > wh + 0.5) {
          faults.push(`${where}: "${alt}" (${nw} × ${nh}) shown at ${seen.box.map(Math.round)}, not whole in the ${ww} × ${wh} window`);
        } else if (Math.abs(w / h - nw / nh) > 0.02 || Math.max(w / ww, h / wh) < 0.5) {
          faults.push(`${where}: "${alt}" fitted as ${Math.round(w)} × ${Math.round(h)}`);
        }
        if (!seen.factsInside) faults.push(`${where}: the facts of "${alt}" lie outside the window`);
      } else {
        if (Math.abs(w - 4 * nw) > 0.5 || Math.abs(h - 4 * nh) > 0.5) {
          faults.push(`${where}: "${alt}" (${nw} × ${nh}) at 4× is ${w} × ${h}`);
        }
        if (seen.rendering !== 'pixelated') {
          faults.push(`${where}: "${alt}" at 4× is drawn with image-rendering ${seen.rendering}`);
        }
      }
      await page.keyboard.press('Escape');
    }
  });
  for (const [kind, alt] of Object.entries(samples)) {
    if (!found.has(kind)) faults.push(`no page shows the ${kind} sample "${alt}"`);
  }
  return faults;
}

// A series' filter searches the whole series: on its first page, a name from
// its last page is counted among the series' names ("N of M") and its page is
// linked; that link opens the page filtered to it. The page's own count is said too.
export async function seriesFilterFaults(browser, pages, short) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  const faults = [];
  let tried = 0;
  const live = () =>
    page.evaluate(() =>
      [...document.querySelectorAll('[role=status], [aria-live], output')]
        .map((e) => e.textContent)
        .join(' '),
    );
  for (const file of pages) {
    await page.goto(pathToFileURL(file).href, { waitUntil: 'load' });
    const first = await page.evaluate(
      () =>
        !!document.querySelector('a[rel~=next]') &&
        !document.querySelector('a[rel~=prev]') &&
        !!document.querySelector('input[type=search]'),
    );
    if (!first) continue;
    ++tried;
    const where = short(file);
    // The series as its pages show it: each page's URL and names.
    const series = [];
    for (let url = page.url(); url; ) {
      await page.goto(url, { waitUntil: 'load' });
      const found = await page.evaluate(`({
        names: (${cardsOf})().map((c) => c.querySelector('p').textContent),
        next: document.querySelector('a[rel~=next]')?.href ?? null,
      })`);
      series.push({ url: page.url(), names: found.names });
      url = found.next;
    }
    const total = series.reduce((n, s) => n + s.names.length, 0);
    const name = series.at(-1).names.at(-1);
    const lower = name.toLowerCase();
    const matches = (s) => s.names.filter((n) => n.toLowerCase().includes(lower)).length;
    const matching = series.reduce((n, s) => n + matches(s), 0);
    await page.goto(series[0].url, { waitUntil: 'load' });
    await page.type('input[type=search]', name);
    const said = await live();
    const here = await page.evaluate(`(${cardsOf})().filter((c) => c.checkVisibility()).length`);
    if (!said.includes(`${here} of ${series[0].names.length} shown`)) {
      faults.push(`${where}: typing "${name}" says "${said}", not "${here} of ${series[0].names.length} shown"`);
    }
    if (!said.includes(`${matching} of ${total}`)) {
      faults.push(`${where}: typing "${name}" says "${said}", not "${matching} of ${total}" in the series`);
    }
    const links = await page.evaluate(() =>
      [...document.querySelectorAll('[role=status] a[href], [aria-live] a[href]')].map((a) => a.href),
    );
    const bare = (u) => u.split(/[?#]/)[0];
    for (const s of series.slice(1).filter(matches)) {
      if (!links.some((l) => bare(l) === bare(s.url))) {
        faults.push(`${where}: typing "${name}" links no match on ${s.url.split('/').at(-1)}`);
      }
    }
    for (const s of series.filter((s) => !matches(s))) {
      if (links.some((l) => bare(l) === bare(s.url))) {
        faults.push(`${where}: typing "${name}" links ${s.url.split('/').at(-1)}, which holds no match`);
      }
    }
    const to = links.find((l) => bare(l) === bare(series.at(-1).url));
    if (!to) continue;
    await page.goto(to, { waitUntil: 'load' });
    const shown = await page.evaluate(
      `(${cardsOf})().filter((c) => c.checkVisibility()).map((c) => c.querySelector('p').textContent)`,
    );
    if (!shown.includes(name) || shown.some((n) => !n.toLowerCase().includes(lower))) {
      faults.push(`${where}: the link to "${name}" opens its page showing ${shown.length} cards, not the filtered ones`);
    }
  }
  if (!tried) faults.push('no series to filter');
  await page.close();
  return faults;
}

// On a series' page the current page's link looks unlike the others, and the
// page links come again after the cards.
export async function pageLinkFaults(browser, pages, short) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  const faults = [];
  let tried = 0;
  for (const file of pages) {
    await page.goto(pathToFileURL(file).href, { waitUntil: 'load' });
    const found = await page.evaluate(() => {
      const current = document.querySelector('nav a[aria-current=page]');
      if (!current) return null;
      const look = (a) => {
        const s = getComputedStyle(a);
        return [s.color, s.backgroundColor, s.fontWeight, s.textDecorationLine, s.borderStyle].join();
      };
      const others = [...current.closest('nav').querySelectorAll('a')].filter(
        (a) => a !== current && /^\d+$/.test(a.textContent.trim()),
      );
      const main = document.querySelector('main');
      const after = [...document.querySelectorAll('nav')].filter(
        (n) =>
          main.compareDocumentPosition(n) & Node.DOCUMENT_POSITION_FOLLOWING &&
          n.querySelector('a[aria-current=page]') &&
          n.checkVisibility(),
      );
      return { alike: others.filter((a) => look(a) === look(current)).length, after: after.length };
    });
    if (!found) continue;
    ++tried;
    if (found.alike) faults.push(`${short(file)}: the current page looks as ${found.alike} other page links do`);
    if (!found.after) faults.push(`${short(file)}: no page links after the cards`);
  }
  if (!tried) faults.push('no page marks its current page (aria-current=page)');
  await page.close();
  return faults;
}

// A page's form control by its label's words.
const controlBy = (pattern, kind) =>
  `[...document.querySelectorAll('${kind}')].find((e) => [...(e.labels ?? [])].some((l) => ${pattern}.test(l.textContent)))`;

// Sorting by name (natural order), pixel size, file size and type, and back to
// the list's order; filtering by type, transparency and animation (class a);
// each control labelled, at least 24 x 24 pixels, and none shown without script.
export async function sortFilterFaults(browser, pages, short) {
  const faults = [];
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  let tried = 0;
  for (const file of pages) {
    await page.goto(pathToFileURL(file).href, { waitUntil: 'load' });
    const where = short(file);
    const count = await page.evaluate(`(${cardsOf})().length`);
    if (count < 2) continue;
    ++tried;
    const cards = () =>
      page.evaluate(`(${cardsOf})().filter((c) => c.checkVisibility()).map((c) => {
        const facts = c.querySelectorAll('p')[1]?.textContent ?? '';
        const size = facts.match(/(\\d+) × (\\d+)/);
        const img = c.querySelector('img');
        return {
          name: c.querySelector('p').textContent,
          pixels: size ? size[1] * size[2] : 0,
          type: facts.split(' · ').find((t) => /^(GIF|JPEG|PNG|APNG|WebP|AVIF|BMP|ICO|JPEG XL|SVG)$/.test(t)) ?? '',
          transparent: /transparen/.test(facts),
          animated: c.classList.contains('a'),
          src: img.src,
        };
      })`);
    const sizeOf = (url) => {
      const f = fileOf(url);
      return f && fs.existsSync(f) ? fs.statSync(f).size : 0;
    };
    const before = await cards();
    const sort = await page.evaluate(`(() => {
      const e = ${controlBy('/sort/i', 'select')};
      if (!e) return null;
      const box = e.getBoundingClientRect();
      return { options: [...e.options].map((o) => o.text), small: box.width < 24 || box.height < 24 };
    })()`);
    if (!sort) {
      faults.push(`${where}: no control labelled "Sort"`);
      continue;
    }
    if (sort.small) faults.push(`${where}: the sort control is smaller than 24 x 24 pixels`);
    const choose = (pattern, kind, value) =>
      page.evaluate(`(() => {
        const e = ${controlBy(pattern, kind)};
        if (!e) return false;
        if (e.type === 'checkbox') e.click();
        else {
          e.selectedIndex = ${value};
          e.dispatchEvent(new Event('change', { bubbles: true }));
        }
        return true;
      })()`);
    const collate = new Intl.Collator(undefined, { numeric: true }).compare;
    const orders = [
      ['name', /name/i, (a, b) => collate(a.name, b.name)],
      ['pixel size', /pixel/i, (a, b) => a.pixels - b.pixels],
      ['file size', /file size/i, (a, b) => sizeOf(a.src) - sizeOf(b.src)],
      ['type', /^type/i, (a, b) => a.type.localeCompare(b.type)],
    ];
    for (const [what, pattern, compare] of orders) {
      const index = sort.options.findIndex((o) => pattern.test(o));
      if (index < 0) {
        faults.push(`${where}: no sort by ${what}`);
        continue;
      }
      await choose('/sort/i', 'select', index);
      const sorted = await cards();
      const wrong = sorted.findIndex((c, i) => i > 0 && compare(sorted[i - 1], c) > 0);
      if (sorted.length !== before.length) faults.push(`${where}: sorting by ${what} loses cards`);
      else if (wrong > 0) {
        faults.push(`${where}: sorted by ${what}, "${sorted[wrong - 1].name}" comes before "${sorted[wrong].name}"`);
      }
    }
    await choose('/sort/i', 'select', 0);
    const back = await cards();
    if (back.map((c) => c.name).join('\n') !== before.map((c) => c.name).join('\n')) {
      faults.push(`${where}: the first sort choice does not bring back the list's order`);
    }

    const typeOptions = await page.evaluate(
      `(${controlBy('/^\\s*type/i', 'select')})?.options.length ?? 0`,
    );
    if (!typeOptions) faults.push(`${where}: no filter by type`);
    for (let i = 1; i < typeOptions; ++i) {
      await choose('/^\\s*type/i', 'select', i);
      const chosen = await page.evaluate(`(${controlBy('/^\\s*type/i', 'select')}).value`);
      const shown = await cards();
      const want = before.filter((c) => c.type === chosen).length;
      if (shown.some((c) => c.type !== chosen) || shown.length !== want) {
        faults.push(`${where}: the type ${chosen} shows ${shown.length} cards, not its ${want}`);
      }
    }
    await choose('/^\\s*type/i', 'select', 0);
    for (const [what, pattern, has] of [
      ['transparency', '/transparen/i', (c) => c.transparent],
      ['animation', '/animated only/i', (c) => c.animated],
    ]) {
      if (!(await choose(pattern, 'input[type=checkbox]'))) {
        faults.push(`${where}: no filter by ${what}`);
        continue;
      }
      const shown = await cards();
      const want = before.filter(has).length;
      if (shown.some((c) => !has(c)) || shown.length !== want) {
        faults.push(`${where}: the filter by ${what} shows ${shown.length} cards, not ${want}`);
      }
      await choose(pattern, 'input[type=checkbox]');
    }
    const small = await page.evaluate(() =>
      [...document.querySelectorAll('header select, header input, main button')]
        .filter((e) => e.checkVisibility())
        .filter((e) => {
          const box = e.getBoundingClientRect();
          return box.width < 24 || box.height < 24;
        })
        .map((e) => e.outerHTML.slice(0, 60)),
    );
    for (const e of small.slice(0, 3)) faults.push(`${where}: ${e} is smaller than 24 x 24 pixels`);
  }
  if (!tried) faults.push('no page has cards to sort');

  await page.setJavaScriptEnabled(false);
  for (const file of pages) {
    await page.goto(pathToFileURL(file).href, { waitUntil: 'load' });
    const shown = await page.evaluate(() =>
      [...document.querySelectorAll('select, input[type=checkbox], input[type=search], button')]
        .filter((e) => e.checkVisibility())
        .map((e) => e.outerHTML.slice(0, 60)),
    );
    for (const e of shown.slice(0, 3)) faults.push(`${short(file)} (script off): ${e} shows`);
  }
  await page.close();
  return faults;
}

// Each card's copy buttons put its image's relative URL and an <img> tag for it
// (src, width, height, alt as the card's image has them) on the clipboard and
// say so where screen readers hear it; where the clipboard refuses, the text is
// shown selected.
export async function copyFaults(browser, pages, short) {
  const faults = [];
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  await page.evaluateOnNewDocument(() => {
    window.copied = [];
    Object.defineProperty(navigator, 'clipboard', {
      value: {
        writeText: (t) => {
          window.copied.push(t);
          return window.refuse ? Promise.reject(new DOMException('refused')) : Promise.resolve();
        },
      },
    });
  });
  let tried = 0;
  for (const file of pages) {
    await page.goto(pathToFileURL(file).href, { waitUntil: 'load' });
    const count = await page.evaluate(`(${cardsOf})().length`);
    if (!count) continue;
    ++tried;
    const where = short(file);
    for (let i = 0; i < count; ++i) {
      const result = await page.evaluate(`(async () => {
        const card = (${cardsOf})()[${i}];
        const img = card.querySelector('img');
        const buttons = [...card.querySelectorAll('button')];
        const url = buttons.find((b) => /url/i.test(b.textContent));
        const tag = buttons.find((b) => /img/i.test(b.textContent));
        if (!url || !tag) return { missing: true, name: img.alt };
        const heard = () =>
          [...document.querySelectorAll('[aria-live], [role=status], [role=alert]')]
            .filter((e) => e.checkVisibility())
            .map((e) => e.textContent)
            .join(' ');
        const wait = () => new Promise((r) => setTimeout(r, 20));
        window.copied = [];
        url.click();
        await wait();
        const afterUrl = heard();
        tag.click();
        await wait();
        const afterTag = heard();
        window.refuse = true;
        url.click();
        await wait();
        window.refuse = false;
        const field = document.activeElement;
        const selected =
          field && 'value' in field && field.selectionStart === 0 && field.selectionEnd === field.value.length
            ? field.value
            : null;
        const parsed = new DOMParser().parseFromString(window.copied[1] ?? '', 'text/html').querySelector('img');
        return {
          name: img.alt,
          src: img.getAttribute('src'),
          resolved: img.src,
          width: img.getAttribute('width'),
          height: img.getAttribute('height'),
          copied: window.copied,
          afterUrl,
          afterTag,
          selected,
          tag: parsed && {
            src: parsed.getAttribute('src'),
            width: parsed.getAttribute('width'),
            height: parsed.getAttribute('height'),
            alt: parsed.getAttribute('alt'),
          },
        };
      })()`);
      const card = `${where}: the card "${result.name}"`;
      if (result.missing) {
        faults.push(`${card} has no copy buttons for its URL and an <img> tag`);
        break;
      }
      if (result.copied[0] !== result.src || new URL(result.copied[0], page.url()).href !== result.resolved) {
        faults.push(`${card} copies "${result.copied[0]}" for its URL "${result.src}"`);
      }
      const want = { src: result.src, width: result.width, height: result.height, alt: result.name };
      if (JSON.stringify(result.tag) !== JSON.stringify(want)) {
        faults.push(`${card} copies "${result.copied[1]}" for its <img> tag`);
      }
      if (!/cop/i.test(result.afterUrl) || !/cop/i.test(result.afterTag)) {
        faults.push(`${card}: no confirmation heard after copying ("${result.afterUrl}")`);
      }
      if (result.selected !== result.src) {
        faults.push(`${card}: with the clipboard refused, "${result.selected}" is selected, not its URL`);
      }
    }
  }
  if (!tried) faults.push('no page has cards to copy from');
  await page.close();
  return faults;
}

// What Chromium decodes of each card's image, the page served over HTTP so a
// canvas may be read and WebCodecs' ImageDecoder runs (a secure context).
async function decodedCards(page) {
  return page.evaluate(async () => {
    const mime = {
      GIF: 'image/gif', JPEG: 'image/jpeg', PNG: 'image/png', APNG: 'image/png',
      WebP: 'image/webp', AVIF: 'image/avif', BMP: 'image/bmp', ICO: 'image/x-icon',
    };
    const decoded = new Map();
    const decode = async (src, type) => {
      const img = new Image();
      img.src = src;
      try {
        await img.decode();
      } catch {
        return null; // not shown even alone: counted by the image checks
      }
      const out = { width: img.naturalWidth, height: img.naturalHeight, alpha: null, frames: null };
      if (out.width > 0 && out.height > 0) {
        const c = document.createElement('canvas');
        c.width = out.width;
        c.height = out.height;
        const g = c.getContext('2d', { willReadFrequently: true });
        g.drawImage(img, 0, 0);
        const data = g.getImageData(0, 0, out.width, out.height).data;
        out.alpha = false;
        for (let i = 3; i < data.length && !out.alpha; i += 4) out.alpha = data[i] < 255;
      }
      if (type && (await ImageDecoder.isTypeSupported(type))) {
        try {
          const data = await (await fetch(src)).arrayBuffer();
          const decoder = new ImageDecoder({ data, type });
          await decoder.tracks.ready;
          await decoder.completed;
          out.frames = decoder.tracks.selectedTrack.frameCount;
          decoder.close();
        } catch {
          out.frames = null;
        }
      }
      return out;
    };
    const cards = [];
    for (const li of document.querySelectorAll('main li')) {
      const img = li.querySelector('img');
      const facts = li.querySelector('p:nth-of-type(2)')?.textContent ?? '';
      const type = Object.keys(mime).find((t) => facts.split(' · ').includes(t));
      if (!decoded.has(img.src)) decoded.set(img.src, await decode(img.src, mime[type]));
      cards.push({ name: img.alt, facts, marked: li.classList.contains('a'), got: decoded.get(img.src) });
    }
    return cards;
  });
}

// Every fact a card shows is what Chromium decodes: the size (orientation
// applied), "animated" only for more than one frame and the frame count
// exact; an animated card's <li> is of class "a". Transparency over the
// corpus (facts-*), whose files hold an alpha channel only with clear pixels:
// "transparency" only for an image with a pixel whose alpha is below 255.
// Facts not shown where the decoder finds them are misses, listed apart:
// allowed, but told. The reader's header-only samples are not decoded whole.
export async function factsFaults(browser, root, pages, samples, short) {
  const faults = [];
  const misses = [];
  const { served, close } = await serve(root);
  const page = await browser.newPage();
  try {
    for (const file of pages) {
      await page.goto(served(file), { waitUntil: 'load' });
      for (const card of await decodedCards(page)) {
        const where = `${short(file)}: ${card.name}`;
        const got = card.got;
        if (!got || samples.has(card.name)) continue;
        const corpus = card.name.startsWith('facts-');
        const pieces = card.facts.split(' · ');
        const size = card.facts.match(/^(\d+) × (\d+)/);
        if (size && (Number(size[1]) !== got.width || Number(size[2]) !== got.height)) {
          faults.push(`${where}: shows ${size[1]} × ${size[2]}, decodes ${got.width} × ${got.height}`);
        }
        const transparency = pieces.includes('transparency');
        if (corpus && transparency && got.alpha === false) {
          faults.push(`${where}: shows transparency, every pixel decodes opaque`);
        }
        if (corpus && !transparency && got.alpha) {
          misses.push(`${where}: transparent pixels, not shown`);
        }
        const animation = pieces.map((p) => p.match(/^animated(?:, (\d+) frames)?$/)).find(Boolean);
        if (card.marked !== Boolean(animation)) {
          faults.push(`${where}: class "a" ${card.marked ? 'on a still card' : 'missing'}`);
        }
        if (got.frames === null) {
          if (animation) misses.push(`${where}: shows animated, no decoder to check it`);
          continue;
        }
        if (animation && got.frames < 2) {
          faults.push(`${where}: shows animated, decodes ${got.frames} frame`);
        } else if (animation?.[1] && Number(animation[1]) !== got.frames) {
          faults.push(`${where}: shows ${animation[1]} frames, decodes ${got.frames}`);
        }
        if (!animation && got.frames > 1) misses.push(`${where}: ${got.frames} frames, not shown`);
      }
    }
  } finally {
    await page.close();
    close();
  }
  return { faults, misses };
}

// The motion switch: shown with script only; on at first when the system asks
// for reduced motion, and then each animated image shows a still canvas of its
// size in its place, on the card and in the view; off, the image plays again.
export async function motionFaults(browser, pages, short) {
  const faults = [];
  const state = (page) =>
    page.evaluate(async () => {
      const imgs = [...document.querySelectorAll('main li.a img')];
      // Lazy images load as a reader scrolls: load them all, then let the switch still them.
      imgs.forEach((i) => (i.loading = 'eager'));
      await Promise.all(imgs.map((i) => i.decode().catch(() => {})));
      await new Promise((r) => setTimeout(r, 50));
      const m = document.getElementById('an');
      return {
        switchShown: m?.checkVisibility() ?? false,
        stopped: m?.checked ?? false,
        cards: imgs
          .filter((i) => i.naturalWidth > 0)
          .map((i) => {
            const c = i.closest('li').querySelector('canvas');
            return {
              id: i.closest('li').id,
              name: i.alt,
              playing: i.checkVisibility(),
              still: Boolean(c?.checkVisibility()) && c.width === i.naturalWidth && c.height === i.naturalHeight,
            };
          }),
      };
    });
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  try {
    for (const file of pages) {
      await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
      await page.goto(pathToFileURL(file).href, { waitUntil: 'load' });
      if (!(await page.$('main li.a'))) continue;
      const where = short(file);
      let s = await state(page);
      if (!s.switchShown || !s.stopped) {
        faults.push(`${where}: with reduced motion the switch is ${s.switchShown ? 'off' : 'not shown'}`);
      }
      for (const c of s.cards) {
        if (c.playing || !c.still) faults.push(`${where}: ${c.name} plays with animations stopped`);
      }
      const stopped = s.cards.find((c) => !c.playing);
      if (stopped) {
        // The dialog view, opened by a click, shows the still frame too.
        await page.click(`#${stopped.id} a`);
        const shown = await page.evaluate(() => {
          const v = document.querySelector('dialog[open]');
          return v ? [...v.querySelectorAll('img, canvas')].filter((e) => e.checkVisibility()).map((e) => e.tagName) : null;
        });
        if (shown?.join() !== 'CANVAS') {
          faults.push(`${where}: the dialog view of ${stopped.name} shows ${shown ? shown.join(', ') || 'nothing' : 'no dialog'}, not its still frame`);
        }
        await page.keyboard.press('Escape');
        await page.goto(`${pathToFileURL(file).href}#${stopped.id}`, { waitUntil: 'load' });
        s = await state(page);
        const inView = await page.$eval(`#${stopped.id}`, (li) =>
          [...li.querySelectorAll('canvas')].some((c) => c.checkVisibility() && c.getBoundingClientRect().width >= c.width - 0.5),
        );
        if (!inView) faults.push(`${where}: the view of ${stopped.name} shows no still frame`);
      }
      if (s.switchShown) {
        // The view hides the header: closed first, as Escape closes it.
        await page.evaluate(() => location.replace('#_'));
        await page.click('#an');
        s = await state(page);
        for (const c of s.cards) {
          if (!c.playing || c.still) faults.push(`${where}: ${c.name} stays still once started`);
        }
      }
      await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'no-preference' }]);
      await page.goto(pathToFileURL(file).href, { waitUntil: 'load' });
      s = await state(page);
      if (s.stopped) faults.push(`${where}: animations stopped without reduced motion asked`);
      await page.setJavaScriptEnabled(false);
      await page.goto(pathToFileURL(file).href, { waitUntil: 'load' });
      if (await page.$eval('body', () => document.getElementById('an')?.checkVisibility() ?? false)) {
        faults.push(`${where}: the motion switch shows without script`);
      }
      await page.setJavaScriptEnabled(true);
    }
  } finally {
    await page.close();
  }
  return faults;
}

// A name that is not UTF-8 ("caf" E9 ".gif") shows U+FFFD in its text and
// alt, keeps its bytes in its URL (caf%E9.gif), and its image loads.
export async function oddBytesFaults(browser, pages, short) {
  const page = await browser.newPage();
  const found = [];
  try {
    for (const file of pages) {
      await page.goto(pathToFileURL(file).href, { waitUntil: 'load' });
      found.push(
        ...(await page.$$eval('main li img', async (imgs) => {
          const out = [];
          for (const img of imgs.filter((i) => /caf%E9\.gif$/i.test(i.getAttribute('src')))) {
            img.loading = 'eager';
            const loads = await img.decode().then(() => img.naturalWidth > 0, () => false);
            const text = img.closest('li').querySelector('p').textContent;
            out.push({ loads, alt: img.alt, text });
          }
          return out;
        })).map((f) => ({ ...f, where: short(file) })),
      );
    }
  } finally {
    await page.close();
  }
  if (found.length === 0) return ['no card has the URL caf%E9.gif'];
  return found.flatMap((f) => [
    ...(f.loads ? [] : [`${f.where}: caf%E9.gif does not load`]),
    ...(f.text === 'caf\uFFFD.gif' && f.alt === 'caf\uFFFD.gif'
      ? []
      : [`${f.where}: the name shows as ${JSON.stringify(f.text)}, alt ${JSON.stringify(f.alt)}`]),
  ]);
}

// What opening `url` fetches, each response counted by the bytes that came
// over the wire, in a context of its own with nothing cached, in a window of
// `width` x `height`; with `scroll`, scrolled to the end a screen at a time as
// a reader would. Also how many of the images in the window at the end loaded.
export async function fetchedBytes(browser, url, { width, height, mobile = false, scroll = false }) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    // A page behind another gets no frames: its lazy images never start.
    await page.bringToFront();
    await page.setCacheEnabled(false);
    await page.setViewport({ width, height, isMobile: mobile, hasTouch: mobile });
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    const got = { bytes: 0, responses: 0, images: 0 };
    const types = new Map();
    cdp.on('Network.responseReceived', (e) => types.set(e.requestId, e.type));
    cdp.on('Network.loadingFinished', (e) => {
      got.bytes += e.encodedDataLength;
      got.responses += 1;
      if (types.get(e.requestId) === 'Image') got.images += 1;
    });
    await page.goto(url, { waitUntil: 'networkidle0' });
    if (scroll) {
      await page.evaluate(scrollThrough);
      await page.waitForNetworkIdle({ idleTime: 500 });
    }
    Object.assign(
      got,
      await page.evaluate(() => {
        const inWindow = [...document.images].filter((i) => {
          const r = i.getBoundingClientRect();
          return r.bottom > 0 && r.top < innerHeight && r.right > 0 && r.left < innerWidth;
        });
        return {
          inWindow: inWindow.length,
          loaded: inWindow.filter((i) => i.complete && i.naturalWidth > 0).length,
        };
      }),
    );
    return got;
  } finally {
    await context.close();
  }
}

// Scrolls the page to its end a screen at a time, letting each screen's lazy
// images start. Run in the page.
async function scrollThrough() {
  const frame = () => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 30)));
  for (let y = 0; y < document.scrollingElement.scrollHeight; y += innerHeight) {
    scrollTo(0, y);
    await frame();
  }
  scrollTo(0, document.scrollingElement.scrollHeight);
  await frame();
}

const mib = (bytes) => (bytes / 1048576).toFixed(2);

// The photos' page served over HTTP, opened at 1280 x 900: what it fetches
// before any scroll stays under `limit` bytes, and every image in the window loads.
export async function firstScreenFaults(browser, fx, limit, short) {
  const { served, close } = await serve(fx.root);
  try {
    const got = await fetchedBytes(browser, served(fx.page), { width: 1280, height: 900 });
    const where = short(fx.page);
    const faults = [];
    if (got.bytes >= limit) {
      faults.push(`${where}: ${mib(got.bytes)} MiB fetched before scrolling (${got.images} images), not under ${mib(limit)}`);
    }
    if (got.inWindow === 0) faults.push(`${where}: no image in the window`);
    if (got.loaded < got.inWindow) {
      faults.push(`${where}: ${got.inWindow - got.loaded} of the ${got.inWindow} images in the window did not load`);
    }
    return { faults, got };
  } finally {
    close();
  }
}

// Each card of the page, every image loaded: scrolled through, then any lazy
// one left made eager. Run in the page.
async function cardsLoaded() {
  const frame = () => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 30)));
  for (let y = 0; y < document.scrollingElement.scrollHeight; y += innerHeight) {
    scrollTo(0, y);
    await frame();
  }
  const imgs = [...document.querySelectorAll('main li img')];
  imgs.forEach((i) => (i.loading = 'eager'));
  await Promise.all(imgs.map((i) => i.decode().catch(() => {})));
  return [...document.querySelectorAll('main li')].map((li) => {
    const img = li.querySelector('img');
    const full = [...li.querySelectorAll('a')].find((a) => /full size/i.test(a.textContent));
    return {
      id: li.id,
      name: li.querySelector('p').textContent,
      src: img.currentSrc,
      natural: [img.naturalWidth, img.naturalHeight],
      size: [Number(img.getAttribute('width')), Number(img.getAttribute('height'))],
      original: img.dataset.o === undefined ? null : new URL(img.dataset.o, document.baseURI).href,
      full: full?.href ?? null,
      // A link among the facts' text, one line high: not a box of the card's image's size.
      fullHeight: full ? full.getBoundingClientRect().height : 0,
      lineHeight: parseFloat(getComputedStyle(li.querySelectorAll('p')[1]).lineHeight) || 0,
    };
  });
}

const regexOf = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

// The URL of a photo's small version, by the URL of the photo's folder: in
// .orlavin, the photo's name, 16 hexadecimal digits and .webp.
const smallUrlOf = (folderUrl, name) =>
  new RegExp(`^${regexOf(`${folderUrl}.orlavin/${encodeURIComponent(name)}`)}\\.[0-9a-f]{16}\\.webp$`);

// A card of a large photo as `cardsLoaded` saw it on the page at `pageUrl`:
// its small version, from .orlavin, loaded, 320 pixels on its longer side at
// the photo's ratio; the photo's own size on the tag; data-o and the "full
// size" link the photo itself. Any other card shows its image as it is.
function cardFaults(card, photo, pageUrl, where) {
  const original = new URL(encodeURIComponent(photo.name), pageUrl).href;
  const faults = [];
  const say = (what) => faults.push(`${where}: ${photo.name}: ${what}`);
  const [nw, nh] = card.natural;
  if (!photo.large) {
    if (card.src !== original) say(`not large, shows ${card.src}`);
    if (nw !== photo.width || nh !== photo.height) say(`not large, loads as ${nw} × ${nh}`);
    if (card.original !== null || card.full !== null) say('not large, has data-o or a "full size" link');
    return faults;
  }
  if (!smallUrlOf(new URL('.', pageUrl).href, photo.name).test(card.src)) say(`shows ${card.src}, not its small version in .orlavin`);
  else if (nw === 0) say(`its small version ${card.src} does not load`);
  else {
    const side = Math.max(nw, nh);
    const wantH = Math.round((320 * photo.height) / photo.width);
    if (side !== 320 || Math.abs(nh - wantH) > 1) say(`its small version is ${nw} × ${nh}, not 320 × ${wantH}`);
  }
  if (card.size[0] !== photo.width || card.size[1] !== photo.height) {
    say(`the tag says ${card.size.join(' × ')}, not the photo's ${photo.width} × ${photo.height}`);
  }
  if (card.original !== original) say(`data-o names ${card.original}, not ${original}`);
  if (card.full !== original) say(`the "full size" link goes to ${card.full}, not ${original}`);
  else if (card.fullHeight > 1.5 * card.lineHeight) {
    say(`the "full size" link is ${card.fullHeight} pixels high, not a line of the facts' text`);
  }
  return faults;
}

// The photos' cards checked against what the fixture made, and their count;
// the faults of the first few cards told, the others counted.
function cardsFaults(cards, fx, pageUrl, where) {
  const faults = [];
  let wrong = 0;
  for (const photo of fx.photos) {
    const card = cards.find((c) => c.name === photo.name);
    const found = card ? cardFaults(card, photo, pageUrl, where) : [`${where}: no card for ${photo.name}`];
    if (found.length && ++wrong <= 4) faults.push(...found);
  }
  if (wrong > 4) faults.push(`${where}: and ${wrong - 4} more cards as wrong`);
  if (cards.length !== fx.photos.length) faults.push(`${where}: ${cards.length} cards for ${fx.photos.length} photos`);
  return faults;
}

// The cards of a large photo whose views are opened: the first, one in the
// middle and the last.
function viewedPhotos(fx) {
  const large = fx.photos.filter((p) => p.large);
  return [large[0], large[Math.floor(large.length / 2)], large.at(-1)];
}

// The photos' page and index served over HTTP. Every card of a large photo
// shows its small version (cardFaults). The dialog a click opens shows the
// photo itself at its own size, and the copy buttons copy the photo's URL and
// tag. With script off, page#iN shows the photo (the img's content is it, at
// its size), and fetches that photo and no other. The index's previews of
// large photos are their small versions too.
export async function smallVersionFaults(browser, fx, short) {
  const { served, close } = await serve(fx.root);
  const context = await browser.createBrowserContext();
  const faults = [];
  const where = short(fx.page);
  const pageUrl = served(fx.page);
  const originalOf = (photo) => new URL(encodeURIComponent(photo.name), pageUrl).href;
  try {
    const page = await context.newPage();
    await page.bringToFront();
    await page.setViewport({ width: 1280, height: 900 });
    await page.evaluateOnNewDocument(() => {
      window.copied = [];
      Object.defineProperty(navigator, 'clipboard', {
        value: { writeText: (t) => (window.copied.push(t), Promise.resolve()) },
      });
    });
    await page.goto(pageUrl, { waitUntil: 'load' });
    const cards = await page.evaluate(cardsLoaded);
    faults.push(...cardsFaults(cards, fx, pageUrl, where));
    for (const card of cards.filter((c) => /\.webp$/.test(c.src))) {
      const file = path.join(fx.folder, '.orlavin', decodeURIComponent(card.src.split('/').at(-1)));
      if (!fx.written.includes(file)) faults.push(`${where}: the history does not list ${file}`);
    }

    for (const photo of viewedPhotos(fx)) {
      const id = cards.find((c) => c.name === photo.name)?.id;
      if (!id) continue;
      await page.click(`#${id} > a`);
      const view = await page.evaluate(async () => {
        const img = document.querySelector('dialog[open] img');
        if (!img) return null;
        await img.decode().catch(() => {});
        return { src: img.currentSrc, natural: [img.naturalWidth, img.naturalHeight] };
      });
      if (!view) faults.push(`${where}: ${photo.name}: a click opens no dialog with an image`);
      else if (view.src !== originalOf(photo)) {
        faults.push(`${where}: ${photo.name}: the dialog shows ${view.src}, not the photo`);
      } else if (view.natural[0] !== photo.width || view.natural[1] !== photo.height) {
        faults.push(`${where}: ${photo.name}: the dialog's image is ${view.natural.join(' × ')}, not ${photo.width} × ${photo.height}`);
      }
      await page.keyboard.press('Escape');
      const copied = await page.evaluate(async (id) => {
        window.copied = [];
        const buttons = [...document.getElementById(id).querySelectorAll('button')];
        for (const pattern of [/url/i, /img/i]) {
          buttons.find((b) => pattern.test(b.textContent))?.click();
          await new Promise((r) => setTimeout(r, 20));
        }
        const tag = new DOMParser().parseFromString(window.copied[1] ?? '', 'text/html').querySelector('img');
        return {
          url: window.copied[0] ?? null,
          tag: tag && [tag.getAttribute('src'), tag.getAttribute('width'), tag.getAttribute('height')],
        };
      }, id);
      if (copied.url === null || new URL(copied.url, pageUrl).href !== originalOf(photo)) {
        faults.push(`${where}: ${photo.name}: Copy URL copies ${copied.url}, not the photo's URL`);
      }
      const want = [copied.url, String(photo.width), String(photo.height)];
      if (JSON.stringify(copied.tag) !== JSON.stringify(want)) {
        faults.push(`${where}: ${photo.name}: Copy <img> copies ${JSON.stringify(copied.tag)}, not ${JSON.stringify(want)}`);
      }
    }

    // The index's previews.
    const index = served(fx.controlScreen);
    await page.goto(index, { waitUntil: 'load' });
    const previews = await page.evaluate(async () => {
      const imgs = [...document.querySelectorAll('main img, section img')];
      imgs.forEach((i) => (i.loading = 'eager'));
      await Promise.all(imgs.map((i) => i.decode().catch(() => {})));
      return imgs.map((i) => ({ name: i.alt, src: i.currentSrc, natural: [i.naturalWidth, i.naturalHeight] }));
    });
    const folderUrl = new URL('.', pageUrl).href;
    for (const preview of previews) {
      const photo = fx.photos.find((p) => p.name === preview.name);
      const at = `${short(fx.controlScreen)}: the preview of ${preview.name}`;
      if (!photo) {
        faults.push(`${at}: no such photo`);
        continue;
      }
      const want = photo.large ? smallUrlOf(folderUrl, photo.name) : null;
      if (want ? !want.test(preview.src) : preview.src !== originalOf(photo)) faults.push(`${at} shows ${preview.src}`);
      if (preview.natural[0] === 0) faults.push(`${at} does not load`);
      else if (photo.large && Math.max(...preview.natural) !== 320) {
        faults.push(`${at} is ${preview.natural.join(' × ')}`);
      }
    }
    if (!previews.some((p) => fx.photos.find((q) => q.name === p.name)?.large)) {
      faults.push(`${short(fx.controlScreen)}: no preview of a large photo`);
    }
    // Without script: the :target view.
    const bare = await context.newPage();
    await bare.setJavaScriptEnabled(false);
    await bare.setCacheEnabled(false);
    await bare.setViewport({ width: 1280, height: 900 });
    // The cards of photos that are not large show the photos themselves.
    const originals = new Set(fx.photos.filter((p) => p.large).map(originalOf));
    let fetched = [];
    bare.on('requestfinished', (r) => {
      if (originals.has(r.url())) fetched.push(`${r.url()} ${r.response()?.status()}`);
    });
    for (const photo of viewedPhotos(fx)) {
      const id = cards.find((c) => c.name === photo.name)?.id;
      if (!id) continue;
      const at = `${where}#${id} (script off)`;
      await bare.goto('about:blank');
      fetched = [];
      await bare.goto(`${pageUrl}#${id}`, { waitUntil: 'networkidle0' });
      const seen = await bare.$eval(`#${id} img`, (img) => {
        const box = img.getBoundingClientRect();
        return {
          target: document.querySelector(':target')?.id ?? null,
          content: getComputedStyle(img).content,
          box: [box.width, box.height],
        };
      });
      const url = seen.content.match(/^url\("((?:[^"\\]|\\.)*)"\)$/)?.[1].replace(/\\(.)/g, '$1');
      if (seen.target !== id) faults.push(`${at}: the card is not the :target`);
      if (!url || new URL(url, pageUrl).href !== originalOf(photo)) {
        faults.push(`${at}: the view's image shows ${seen.content}, not the photo`);
      }
      if (Math.abs(seen.box[0] - photo.width) > 0.5 || Math.abs(seen.box[1] - photo.height) > 0.5) {
        faults.push(`${at}: the view shows ${seen.box.map(Math.round).join(' × ')}, not the photo's ${photo.width} × ${photo.height}`);
      }
      const want = [`${originalOf(photo)} 200`];
      if (JSON.stringify(fetched) !== JSON.stringify(want)) {
        const some = fetched.slice(0, 3).join(', ') + (fetched.length > 3 ? ` and ${fetched.length - 3} more` : '');
        faults.push(`${at}: the large photos fetched are [${some}], not [${want}]`);
      }
    }

  } finally {
    await context.close();
    close();
  }
  return faults;
}

// The photos' tree (index, page, photos and .orlavin) copied elsewhere and the
// original put out of reach: served over HTTP from the copy, and opened there
// from the disk, every card's small version and the index's previews load, from
// the copy, and a card's dialog shows the photo.
export async function copiedPhotosFaults(browser, fx, short) {
  const copy = `${fx.root}-copy`;
  const away = `${fx.root}-away`;
  fs.cpSync(fx.root, copy, { recursive: true });
  fs.renameSync(fx.root, away);
  const faults = [];
  const large = fx.photos.filter((p) => p.large);
  const visit = async (label, base, urlOf) => {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 900 });
    try {
      const pageUrl = urlOf(fx.page);
      await page.goto(pageUrl, { waitUntil: 'load' });
      const cards = await page.evaluate(cardsLoaded);
      faults.push(...cardsFaults(cards, fx, pageUrl, `${label}: ${short(fx.page)}`));
      const elsewhere = cards.filter((c) => !c.src.startsWith(base));
      for (const c of elsewhere.slice(0, 3)) faults.push(`${label}: ${c.name} loads from ${c.src}`);
      const card = cards.find((c) => c.name === large[0].name);
      if (card) {
        await page.click(`#${card.id} > a`);
        const view = await page.evaluate(async () => {
          const img = document.querySelector('dialog[open] img');
          await img?.decode().catch(() => {});
          return img ? [img.currentSrc, img.naturalWidth] : null;
        });
        if (!view || !view[0].startsWith(base) || view[1] !== large[0].width) {
          faults.push(`${label}: the dialog of ${large[0].name} shows ${view?.join(' at width ')}`);
        }
      }
      await page.goto(urlOf(fx.controlScreen), { waitUntil: 'load' });
      const previews = await page.evaluate(async () => {
        const imgs = [...document.images];
        imgs.forEach((i) => (i.loading = 'eager'));
        await Promise.all(imgs.map((i) => i.decode().catch(() => {})));
        return imgs.map((i) => [i.currentSrc, i.naturalWidth]);
      });
      const small = previews.filter(([src]) => src.includes('/.orlavin/'));
      if (small.length === 0) faults.push(`${label}: the index shows no small version`);
      for (const [src, w] of previews) {
        if (!src.startsWith(base) || w === 0) faults.push(`${label}: the index's preview ${src} does not load from the copy`);
      }
    } finally {
      await page.close();
    }
  };
  try {
    const { base, served, close } = await serve(copy);
    try {
      await visit('copied, served over HTTP', `${base}/`, (file) => served(copy + file.slice(fx.root.length)));
    } finally {
      close();
    }
    await visit('copied, from the disk', pathToFileURL(copy).href + '/', (file) =>
      pathToFileURL(copy + file.slice(fx.root.length)).href,
    );
  } finally {
    fs.renameSync(away, fx.root);
    fs.rmSync(copy, { recursive: true, force: true });
  }
  return faults;
}
