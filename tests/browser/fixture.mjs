// Builds a gallery to check: five Category folders of real, decodable images
// in every type Chromium shows, the header-only samples of the image reader's
// tests, the facts check's corpus, names that HTML and URLs must escape (and
// one that is not UTF-8), and a series of 200 images that pages; then writes settings and options of its own beside them and runs
// `orlavin-batch create` over them.
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const repo = path.resolve(import.meta.dirname, '..', '..');

export const allTypes = 'gif jpg jpeg jpe jfif png apng webp avif svg ico bmp jxl';

// Drawn on a canvas in Chromium, which encodes PNG, JPEG and WebP itself.
// Each entry: file name, type, width, height, and what to draw.
const drawn = [
  ['backgrounds', 'waves.png', 'image/png', 64, 64, 'waves'],
  ['backgrounds', 'weave.webp', 'image/webp', 48, 48, 'weave'],
  ['extra', 'dusk.jpg', 'image/jpeg', 80, 80, 'dusk'],
  ['buttons', 'go.png', 'image/png', 88, 31, 'button:#2a7a2a:GO'],
  ['buttons', 'stop.webp', 'image/webp', 88, 31, 'button:#b02020:STOP'],
  ['buttons', 'help.jpeg', 'image/jpeg', 88, 31, 'button:#2050b0:HELP'],
  ['bars', 'glow.png', 'image/png', 400, 12, 'bar:#c08000'],
  ['assorted', 'ring.png', 'image/png', 40, 40, 'ring'],
  // Larger than any window the checks use: the view fits it in.
  ['assorted', 'photo.jpg', 'image/jpeg', 2400, 1600, 'photo'],
];

// The view's samples: one to fit into the window, one to zoom (the samples'
// 16 x 16 bullet).
export const viewSamples = { large: 'photo.jpg', small: 'bullet.gif' };

const svgs = {
  backgrounds: {
    'grid.svg':
      '<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40"><rect width="40" height="40" fill="#eef"/><path d="M0 0H40V40" fill="none" stroke="#99c" stroke-width="2"/></svg>\n',
  },
  buttons: {
    'star.svg':
      '<?xml version="1.0" encoding="UTF-8"?>\n<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="48" height="48"><path d="M12 2l3 7h7l-5.5 4.5 2 7.5-6.5-4.5-6.5 4.5 2-7.5L2 9h7z" fill="#e8b400" stroke="#806000"/></svg>\n',
  },
  extra: {
    'stripes.svg':
      '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 20"><rect width="20" height="20" fill="#fde"/><path d="M0 20L20 0" stroke="#c69" stroke-width="4"/></svg>\n',
  },
};

// Names that must be escaped in text and percent-encoded in URLs; each is a
// copy of a real image, so a page that gets the URL wrong shows a broken one.
const oddNames = [
  'a&b<c>"d".png',
  '#hash.png',
  '100%.png',
  'what?.png',
  'naïve café.png',
  '日本語.svg',
  'two  blanks.png',
  ' leading blank.png',
  'trailing blank.png ',
  'http:x.png',
  'javascript:x.png',
  'back\\slash.png',
  `${'a-very-long-name-'.repeat(12)}end.png`,
];
// A background is a CSS url() as well, where quotes, brackets and blanks matter.
const oddBackgrounds = [
  'paren (1).png',
  "quote'.png",
  'a&b<c>"d".png',
  '100%.png',
  '#hash.png',
  'naïve café.png',
  'back\\slash.png',
];

// Each folder of the fixture and the setting that makes it a Category.
const categories = {
  backgrounds: 'backgrounds',
  buttons: 'buttons',
  bars: 'bars',
  extra: 'extra-backgrounds',
  assorted: 'assorted-images',
};

export async function makeFixture({ batch, root, pageStyle, browser }) {
  const images = path.join(root, 'images');
  for (const f of Object.keys(categories)) {
    fs.cpSync(path.join(repo, 'samples', f), path.join(images, f), { recursive: true });
  }
  fs.cpSync(path.join(repo, 'tests', 'images', 'samples'), path.join(images, 'assorted'), {
    recursive: true,
  });

  const encoded = await drawImages(browser);
  for (const [folder, name] of drawn) {
    fs.writeFileSync(path.join(images, folder, name), encoded[name]);
  }
  for (const [folder, files] of Object.entries(svgs)) {
    for (const [name, text] of Object.entries(files)) {
      fs.writeFileSync(path.join(images, folder, name), text);
    }
  }
  const go = encoded['go.png'];
  fs.writeFileSync(path.join(images, 'buttons', 'icon.ico'), icoOf(go, 88, 31));
  fs.writeFileSync(path.join(images, 'buttons', 'plain.bmp'), bmp(32, 16));
  fs.writeFileSync(path.join(images, 'assorted', 'blink.apng'), apngOf(encoded['ring.png']));
  // The facts check's corpus: every type still and animated, opaque and transparent.
  execFileSync(path.join(import.meta.dirname, 'facts-corpus'), [path.join(images, 'assorted')]);
  // A name in Latin-1, as old collections hold them: "caf" E9 ".gif", not UTF-8.
  fs.writeFileSync(
    Buffer.concat([Buffer.from(path.join(images, 'buttons', 'caf')), Buffer.from([0xe9, 0x2e, 0x67, 0x69, 0x66])]),
    fs.readFileSync(path.join(images, 'assorted', 'facts-still.gif')),
  );

  for (const name of oddNames) {
    const from = name.endsWith('.svg') ? svgs.buttons['star.svg'] : go;
    fs.writeFileSync(path.join(images, 'buttons', name), from);
  }
  // Natural order puts btn2 before btn10.
  for (const name of ['btn10.png', 'btn2.png']) {
    fs.writeFileSync(path.join(images, 'buttons', name), go);
  }
  for (const name of oddBackgrounds) {
    fs.writeFileSync(path.join(images, 'backgrounds', name), encoded['waves.png']);
  }
  // The series: enough bars for three pages at 90 a page.
  for (let i = 1; i <= 200; ++i) {
    const name = `series-${String(i).padStart(3, '0')}.png`;
    fs.copyFileSync(path.join(images, 'bars', 'glow.png'), path.join(images, 'bars', name));
  }

  const web = path.join(root, 'web');
  const start = path.join(root, 'start');
  fs.mkdirSync(web, { recursive: true });
  fs.mkdirSync(start, { recursive: true });
  const env = {
    ...process.env,
    XDG_CONFIG_HOME: path.join(root, 'config'),
    XDG_STATE_HOME: path.join(root, 'state'),
  };
  const run = (...args) =>
    execFileSync(batch, args, { cwd: start, env, encoding: 'utf8', stdio: 'pipe' });
  run('defaults');
  run(
    'set',
    `control=${web}`,
    ...Object.entries(categories).map(([f, setting]) => `${setting}=${path.join(images, f)}`),
    // None white or black, which the background switch's Light and Dark show.
    'backgrounds-colour=green',
    'buttons-colour=yellow',
    'bars-colour=gray',
    'extra-backgrounds-colour=red',
    'assorted-images-colour=blue',
    'page-breaks=90',
    'break-areas=bars',
    'tables=buttons,bars',
    'tiling=on',
    'launch=off',
  );
  fs.writeFileSync(
    path.join(root, 'config', 'orlavin', 'options.ini'),
    `image types = ${allTypes}\npage style = ${pageStyle}\n`,
  );
  // The samples' files with a listed extension that hold no image are reported
  // and passed over (status 3); nothing else may be.
  const create = spawnSync(batch, ['create', '--quiet'], { cwd: start, env, encoding: 'utf8' });
  const others = create.stderr
    .split('\n')
    .filter((line) => line !== '' && !/^orlavin-batch: check images: .* not (an )?images?\b/.test(line));
  if (create.status !== 3 || others.length !== 0) {
    throw new Error(`orlavin-batch create ended with ${create.status}:\n${create.stderr}`);
  }
  const history = fs
    .readFileSync(path.join(root, 'state', 'orlavin', 'orlavin.hst'), 'latin1')
    .split(/\r?\n/)
    .filter((l) => l.startsWith('/'));
  return {
    root,
    web,
    controlScreen: path.join(web, 'orlavin.htm'),
    folders: Object.keys(categories).map((f) => path.join(images, f)),
    // The history holds the names' bytes; read them back as the file system's.
    written: history.map((l) => Buffer.from(l, 'latin1').toString('utf8')),
    report: create.stderr,
    // The image reader's samples: real headers over filler, not images to decode.
    samples: new Set(fs.readdirSync(path.join(repo, 'tests', 'images', 'samples'))),
  };
}

async function drawImages(browser) {
  const page = await browser.newPage();
  try {
    const urls = await page.evaluate(async (list) => {
      const out = {};
      for (const [, name, type, w, h, what] of list) {
        const c = document.createElement('canvas');
        c.width = w;
        c.height = h;
        const g = c.getContext('2d');
        const [kind, colour, label] = what.split(':');
        if (kind === 'waves') {
          g.fillStyle = '#dfe9f5';
          g.fillRect(0, 0, w, h);
          g.strokeStyle = '#6d8fbf';
          g.lineWidth = 3;
          for (let y = 8; y < h; y += 16) {
            g.beginPath();
            g.moveTo(0, y);
            g.bezierCurveTo(w / 3, y - 8, (2 * w) / 3, y + 8, w, y);
            g.stroke();
          }
        } else if (kind === 'weave') {
          for (let y = 0; y < h; y += 12) {
            for (let x = 0; x < w; x += 12) {
              g.fillStyle = (x + y) % 24 ? '#c9a66b' : '#8a6a3a';
              g.fillRect(x, y, 12, 12);
            }
          }
        } else if (kind === 'dusk' || kind === 'photo') {
          const grad = g.createLinearGradient(0, 0, 0, h);
          grad.addColorStop(0, '#20244a');
          grad.addColorStop(1, '#c8643c');
          g.fillStyle = grad;
          g.fillRect(0, 0, w, h);
          // The photograph: a sun over hills, in a frame that shows whether all of it is in sight.
          if (kind === 'photo') {
            g.fillStyle = '#ffe08a';
            g.beginPath();
            g.arc(w * 0.62, h * 0.58, h * 0.12, 0, 2 * Math.PI);
            g.fill();
            for (const [y, hill] of [[0.62, '#3b5d3a'], [0.74, '#24402a']]) {
              g.fillStyle = hill;
              g.beginPath();
              g.moveTo(0, h);
              for (let x = 0; x <= w; x += w / 8) g.lineTo(x, h * y + Math.sin(x / 300 + y * 9) * h * 0.05);
              g.lineTo(w, h);
              g.fill();
            }
            g.strokeStyle = '#d02020';
            g.lineWidth = 24;
            g.strokeRect(12, 12, w - 24, h - 24);
          }
        } else if (kind === 'button') {
          g.fillStyle = colour;
          g.beginPath();
          g.roundRect(1, 1, w - 2, h - 2, 10);
          g.fill();
          g.fillStyle = '#fff';
          g.font = 'bold 16px sans-serif';
          g.textAlign = 'center';
          g.textBaseline = 'middle';
          g.fillText(label, w / 2, h / 2 + 1);
        } else if (kind === 'bar') {
          const grad = g.createLinearGradient(0, 0, w, 0);
          grad.addColorStop(0, 'rgba(0,0,0,0)');
          grad.addColorStop(0.5, colour);
          grad.addColorStop(1, 'rgba(0,0,0,0)');
          g.fillStyle = grad;
          g.fillRect(0, 2, w, h - 4);
        } else if (kind === 'ring') {
          g.strokeStyle = '#d04090';
          g.lineWidth = 6;
          g.beginPath();
          g.arc(w / 2, h / 2, w / 2 - 4, 0, 2 * Math.PI);
          g.stroke();
        }
        out[name] = c.toDataURL(type, 0.9);
      }
      return out;
    }, drawn);
    const files = {};
    for (const [name, url] of Object.entries(urls)) {
      files[name] = Buffer.from(url.slice(url.indexOf(',') + 1), 'base64');
    }
    return files;
  } finally {
    await page.close();
  }
}

// An icon whose one entry is a PNG, as Windows Vista's icons hold them.
function icoOf(png, w, h) {
  const head = Buffer.alloc(22);
  head.writeUInt16LE(1, 2);
  head.writeUInt16LE(1, 4);
  head[6] = w;
  head[7] = h;
  head.writeUInt16LE(1, 10);
  head.writeUInt16LE(32, 12);
  head.writeUInt32LE(png.length, 14);
  head.writeUInt32LE(22, 18);
  return Buffer.concat([head, png]);
}

// A 24-bit bottom-up bitmap of four coloured bands.
function bmp(w, h) {
  const row = Math.ceil((w * 3) / 4) * 4;
  const data = Buffer.alloc(row * h);
  const bands = [
    [0x30, 0x60, 0xd0],
    [0x30, 0xa0, 0x30],
    [0xd0, 0xa0, 0x20],
    [0x20, 0x30, 0xc0],
  ];
  for (let y = 0; y < h; ++y) {
    for (let x = 0; x < w; ++x) {
      data.set(bands[Math.floor((x * 4) / w)], y * row + x * 3);
    }
  }
  const head = Buffer.alloc(54);
  head.write('BM', 0, 'latin1');
  head.writeUInt32LE(54 + data.length, 2);
  head.writeUInt32LE(54, 10);
  head.writeUInt32LE(40, 14);
  head.writeInt32LE(w, 18);
  head.writeInt32LE(h, 22);
  head.writeUInt16LE(1, 26);
  head.writeUInt16LE(24, 28);
  head.writeUInt32LE(data.length, 34);
  return Buffer.concat([head, data]);
}

function chunk(type, body) {
  const out = Buffer.alloc(12 + body.length);
  out.writeUInt32BE(body.length, 0);
  out.write(type, 4, 'latin1');
  body.copy(out, 8);
  out.writeUInt32BE(zlib.crc32(out.subarray(4, 8 + body.length)), 8 + body.length);
  return out;
}

// An animated PNG of one frame shown for ever: acTL and fcTL before the
// PNG's own image data, which the animation takes as its first frame.
function apngOf(png) {
  const w = png.readUInt32BE(16);
  const h = png.readUInt32BE(20);
  const actl = Buffer.alloc(8);
  actl.writeUInt32BE(1, 0);
  const fctl = Buffer.alloc(26);
  fctl.writeUInt32BE(0, 0);
  fctl.writeUInt32BE(w, 4);
  fctl.writeUInt32BE(h, 8);
  fctl.writeUInt16BE(1, 20);
  fctl.writeUInt16BE(10, 22);
  const ihdrEnd = 8 + 25;
  return Buffer.concat([
    png.subarray(0, ihdrEnd),
    chunk('acTL', actl),
    chunk('fcTL', fctl),
    png.subarray(ihdrEnd),
  ]);
}

// The photographs' own gallery: an Assorted Images folder of 200 JPEG photos
// of 2400 x 1800 at about 300 KiB each, large enough for small versions, with
// two that are not (640 x 480 over 64 KiB; 2400 x 1800 under it), made by
// make-photos and passed through a Create of modern pages of their own.
export const photoCount = 200;
export const photoSize = [2400, 1800];

export function makePhotoFixture({ batch, root }) {
  const web = path.join(root, 'web');
  const folder = path.join(root, 'photos');
  const start = path.join(root, 'start');
  fs.mkdirSync(web, { recursive: true });
  fs.mkdirSync(start, { recursive: true });
  const make = path.join(import.meta.dirname, 'make-photos');
  const [w, h] = photoSize;
  execFileSync(make, [folder, 'photo', String(photoCount), String(w), String(h), '0']);
  execFileSync(make, [folder, 'narrow', '1', '640', '480', '40', '95']);
  execFileSync(make, [folder, 'plain', '1', String(w), String(h), '-1', '60']);
  const photos = fs.readdirSync(folder).sort().map((name) => {
    const narrow = name.startsWith('narrow');
    return {
      name,
      width: narrow ? 640 : w,
      height: narrow ? 480 : h,
      bytes: fs.statSync(path.join(folder, name)).size,
      large: name.startsWith('photo'),
    };
  });
  // Each on its side of the limits, or the checks would prove nothing: only
  // the plain one is of 64 KiB or less.
  for (const p of photos) {
    if (p.bytes > 64 * 1024 === p.name.startsWith('plain')) {
      throw new Error(`make-photos: ${p.name} is ${p.bytes} bytes`);
    }
  }
  const env = {
    ...process.env,
    XDG_CONFIG_HOME: path.join(root, 'config'),
    XDG_STATE_HOME: path.join(root, 'state'),
  };
  const run = (...args) =>
    execFileSync(batch, args, { cwd: start, env, encoding: 'utf8', stdio: 'pipe' });
  run('defaults');
  run('set', `control=${web}`, `assorted-images=${folder}`, 'launch=off');
  fs.writeFileSync(
    path.join(root, 'config', 'orlavin', 'options.ini'),
    'image types = jpg\npage style = modern\n',
  );
  const create = spawnSync(batch, ['create', '--quiet'], { cwd: start, env, encoding: 'utf8' });
  if (create.status !== 0 || create.stderr !== '') {
    throw new Error(`orlavin-batch create over the photos ended with ${create.status}:\n${create.stderr}`);
  }
  const written = fs
    .readFileSync(path.join(root, 'state', 'orlavin', 'orlavin.hst'), 'utf8')
    .split(/\r?\n/)
    .filter((l) => l.startsWith('/'));
  const pages = written.filter((f) => f.endsWith('.htm'));
  return {
    root,
    web,
    folder,
    controlScreen: path.join(web, 'orlavin.htm'),
    page: pages.find((f) => path.dirname(f) === folder),
    pages,
    written,
    photos,
  };
}
