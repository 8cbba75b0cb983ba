// Draws the program's pictures: the emblem, the window icon, the logo strip and
// the four picture windows, and the desktop icon at each size and as SVG. Run by
// tools/make-artwork; the results are committed under resources/pictures and
// data/icons.

#include <QDir>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSvgGenerator>
#include <cstdio>

namespace {

const QColor kNavy(24, 38, 74);
const QColor kDeep(12, 20, 44);
// background() repeats these three numbers with its own alpha for the glow, so a new teal has to
// be changed there too.
const QColor kTeal(42, 157, 143);
const QColor kGold(233, 196, 106);
const QColor kCoral(231, 111, 81);
const QColor kCream(250, 246, 236);

QImage canvas(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Clearing it keeps the area outside the rounded tile
    // see-through.
    image.fill(Qt::transparent);
    return image;
}

// One photo card: white mount, a sky, a sun and two hills.
void drawCard(QPainter& p, const QRectF& card, double angle, const QColor& sky) {
    // drawEmblem() draws three cards with one painter, so each card must undo its move and turn or
    // the next would inherit them.
    p.save();
    // The origin goes to the card's centre before the turn, so the card spins in place; r is then
    // laid out around that origin.
    p.translate(card.center());
    p.rotate(angle);
    const QRectF r(-card.width() / 2, -card.height() / 2, card.width(), card.height());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRoundedRect(r.translated(card.width() * 0.03, card.width() * 0.04), 4, 4);
    p.setBrush(kCream);
    p.drawRoundedRect(r, card.width() * 0.05, card.width() * 0.05);
    const double m = card.width() * 0.08;
    // The mount is 2.2 times deeper below the photo than on the other sides. A card 60 wide and 63
    // high has m = 4.8, which leaves a photo of 50.4 by 47.6.
    const QRectF photo = r.adjusted(m, m, -m, -m * 2.2);
    // Shapes are cut to the photo by path intersection, not by a clip, which
    // the SVG writer would drop.
    QPainterPath frame;
    frame.addRect(photo);
    QLinearGradient skyFill(photo.topLeft(), photo.bottomLeft());
    skyFill.setColorAt(0, sky.lighter(130));
    skyFill.setColorAt(1, sky);
    p.fillRect(photo, skyFill);
    p.setBrush(kGold);
    const double sun = photo.width() * 0.18;
    QPainterPath disc;
    // The centre sits 1.6 radii from the right edge and 1.5 from the top, so the disc lies wholly
    // inside the photo at these proportions.
    disc.addEllipse(QPointF(photo.right() - sun * 1.6, photo.top() + sun * 1.5), sun, sun);
    p.drawPath(disc.intersected(frame));
    QPainterPath hills;
    hills.moveTo(photo.bottomLeft());
    hills.lineTo(photo.left(), photo.bottom() - photo.height() * 0.25);
    // The middle point of each quadTo only pulls the curve and is not on it: this one is 65% of
    // the way up, yet the hill peaks at about 46%. The two hills meet 55% across.
    hills.quadTo(photo.left() + photo.width() * 0.3, photo.top() + photo.height() * 0.35,
                 photo.left() + photo.width() * 0.55, photo.bottom() - photo.height() * 0.3);
    hills.quadTo(photo.left() + photo.width() * 0.8, photo.bottom() - photo.height() * 0.55,
                 photo.right(), photo.bottom() - photo.height() * 0.2);
    hills.lineTo(photo.bottomRight());
    hills.closeSubpath();
    p.setBrush(kTeal.darker(120));
    p.drawPath(hills.intersected(frame));
    p.restore();
}

// The emblem: a rounded tile with three stacked photo cards.
void drawEmblem(QPainter& p, const QRectF& box) {
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient tile(box.topLeft(), box.bottomRight());
    tile.setColorAt(0, kNavy.lighter(140));
    tile.setColorAt(1, kDeep);
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    const double radius = box.width() * 0.2;
    p.drawRoundedRect(box, radius, radius);
    p.setPen(QPen(QColor(255, 255, 255, 50), box.width() * 0.015));
    // Without this the rim's rectangle would be filled with the tile gradient a second time.
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box.adjusted(2, 2, -2, -2), radius, radius);
    const double w = box.width() * 0.5;
    const double h = w * 1.05;
    const QPointF c = box.center();
    // Later cards cover earlier ones, so the upright card must come last to lie on top of the two
    // tilted ones.
    drawCard(p, QRectF(c.x() - w / 2 - w * 0.18, c.y() - h / 2, w, h), -14, kCoral);
    drawCard(p, QRectF(c.x() - w / 2 + w * 0.18, c.y() - h / 2, w, h), 12, kGold.darker(110));
    drawCard(p, QRectF(c.x() - w / 2, c.y() - h / 2 + h * 0.04, w, h), 0, QColor(88, 160, 220));
}

QFont font(double pixelSize, int weight, bool italic = false) {
    QFont f("DejaVu Sans");
    // The fraction is cut off, and Qt ignores a size of zero or less, so pass at least 1.
    f.setPixelSize(static_cast<int>(pixelSize));
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setItalic(italic);
    return f;
}

// Draws text at most `room` wide, shrinking the font until it fits.
void fitText(QPainter& p, const QPointF& at, const QString& text, QFont f, double room) {
    // The size stops falling at 6 pixels, and text still too wide is then drawn past the room. The
    // font is a copy, so the caller's stays as it was.
    while (f.pixelSize() > 6 && QFontMetricsF(f).horizontalAdvance(text) > room) {
        f.setPixelSize(f.pixelSize() - 1);
    }
    p.setFont(f);
    p.drawText(at, text);
}

// The name in capitals; gives the width it took.
double drawWordmark(QPainter& p, const QPointF& at, double size, const QColor& colour) {
    QFont f = font(size, QFont::Black);
    f.setLetterSpacing(QFont::PercentageSpacing, 106);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(at, "ORLAVIN");
    // Measured with the letter spacing already set, so logo() can place its divider straight after
    // the drawn name.
    return QFontMetricsF(f).horizontalAdvance("ORLAVIN");
}

void background(QPainter& p, const QRect& r) {
    QLinearGradient fill(r.topLeft(), r.bottomRight());
    fill.setColorAt(0, kNavy.lighter(115));
    fill.setColorAt(1, kDeep);
    p.fillRect(r, fill);
    // Placed from the width and height alone, which assumes that r starts at 0,0 as in
    // pictureWindow().
    QRadialGradient glow(QPointF(r.width() * 0.85, r.height() * 0.1), r.width() * 0.6);
    glow.setColorAt(0, QColor(42, 157, 143, 90));
    glow.setColorAt(1, QColor(42, 157, 143, 0));
    p.fillRect(r, glow);
    p.setPen(QPen(kGold, 3));
    // QRect::bottom() is top + height - 1, so a height of 167 puts the line at 165 and the 3-wide
    // pen covers 163.5 to 166.5, inside the picture.
    p.drawLine(r.left(), r.bottom() - 1, r.right(), r.bottom() - 1);
}

// The file type follows the suffix of name, and the folder must already exist. A failed write is
// reported and the run goes on.
void save(const QImage& image, const QString& dir, const char* name) {
    const QString path = QDir(dir).filePath(name);
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    }
}

void drawFramedEmblem(QPainter& p, double size) {
    // A 3% margin on each side: at size 128 the tile starts at 3.84 and is 120.32 wide.
    drawEmblem(p, QRectF(size * 0.03, size * 0.03, size * 0.94, size * 0.94));
}

QImage emblem(int size) {
    QImage image = canvas(size, size);
    QPainter p(&image);
    drawFramedEmblem(p, size);
    return image;
}

// The desktop icon: the emblem at each size of the icon theme, and as SVG.
void saveIcons(const QString& dir) {
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        // The qPrintable pointer lasts only to the end of this statement; save() turns it into a
        // path before then.
        save(emblem(size), dir, qPrintable(QString("%1.png").arg(size)));
    }
    QSvgGenerator svg;
    svg.setFileName(QDir(dir).filePath("scalable.svg"));
    svg.setSize(QSize(128, 128));
    svg.setViewBox(QRect(0, 0, 128, 128));
    svg.setTitle("Orlavin");
    // Declared after svg so that it is destroyed first, which ends the painting and completes the
    // file. The name, size and view box must be set before it starts.
    QPainter p(&svg);
    drawFramedEmblem(p, 128);
}

// The strip at the top of the main window: emblem, name, what it does.
QImage logo() {
    const int scale = 2;
    QImage image = canvas(347 * scale, 39 * scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // From here on positions are in the 347 by 39 layout, while the image has twice as many pixels
    // each way.
    p.scale(scale, scale);
    drawEmblem(p, QRectF(2, 3, 33, 33));
    const double divider = 42 + drawWordmark(p, QPointF(42, 28), 20, kNavy) + 8;
    p.setPen(QPen(kTeal, 2));
    p.drawLine(QPointF(divider, 9), QPointF(divider, 31));
    // The captions start 8 past the divider and must end by 345. With the divider at 160 the room
    // is 177, from 168 to 345.
    const double room = 345 - divider - 8;
    p.setPen(kDeep);
    fitText(p, QPointF(divider + 8, 18), "HTML Graphics Viewer", font(11, QFont::DemiBold), room);
    p.setPen(QColor(60, 60, 60));
    fitText(p, QPointF(divider + 8, 31), "Image folders as web galleries",
            font(10, QFont::Normal, true), room);
    return image;
}

// A picture window: a tall emblem, a title, a line of what is happening, a motif.
QImage pictureWindow(int width, int height, const QString& title, const QString& line,
                     const QString& foot) {
    const int scale = 2;
    QImage image(width * scale, height * scale, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);
    const QRect r(0, 0, width, height);
    // Must come first: the image was not cleared, and this opaque fill covers every pixel of it.
    background(p, r);
    // A height of 167 would give 103.5 and is capped at 96; a height of 109 gives 67.6.
    const double e = std::min(height * 0.62, 96.0);
    drawEmblem(p, QRectF(height * 0.16, (height - e) / 2 - 4, e, e));
    const double textLeft = height * 0.16 + e + 18;
    const double room = width - textLeft - 12;
    p.setPen(kCream);
    // Of the sizes main() asks for, only the 167-high one passes 150 and gets the larger type.
    fitText(p, QPointF(textLeft, height * 0.42), title, font(height > 150 ? 30 : 22, QFont::Black),
            room);
    p.setPen(kGold);
    fitText(p, QPointF(textLeft, height * 0.42 + 22), line,
            font(height > 150 ? 13 : 12, QFont::DemiBold), room);
    p.setPen(QColor(200, 210, 230));
    p.setFont(font(10, QFont::Normal, true));
    // Unlike the two lines above, this one is not shrunk, so the text must be short enough to stop
    // before the dots.
    p.drawText(QPointF(textLeft, height - 14), foot);
    // Three dots that read as "under way".
    for (int i = 0; i < 3; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(i == 0 ? kGold : i == 1 ? kTeal : kCoral);
        // At width 322 the centres are 278, 291 and 304. The dots' lower edge, height - 14, is
        // level with the baseline of the foot text.
        p.drawEllipse(QPointF(width - 44 + i * 13, height - 18), 4, 4);
    }
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin when the application object is built, so this must precede it.
    // It lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    // With one argument the icons join the pictures in that folder; with none, everything goes to
    // the current one.
    const QString icons = argc > 2 ? QString::fromLocal8Bit(argv[2]) : dir;
    saveIcons(icons);
    save(emblem(128), dir, "emblem.png");
    save(emblem(256), dir, "icon.png");
    save(logo(), dir, "logo.png");
    // Sizes here are layout units, so this picture is saved as 644 by 334 pixels.
    save(pictureWindow(322, 167, "Orlavin", "HTML Graphics Viewer  2.0", "Loading...."), dir,
         "splash.png");
    save(pictureWindow(272, 109, "Clearing", "Removing generated pages", "One moment...."), dir,
         "clearing.png");
    save(pictureWindow(272, 109, "Creating", "Writing your gallery pages", "One moment...."), dir,
         "creating.png");
    save(pictureWindow(468, 131, "Opening the gallery", "Starting your browser on the index page",
                       "Loading...."),
         dir, "browser.png");
    return 0;
}
