// The large pictures: the table, the title backdrop, the sky, and the pictures
// of the help pane and the about window.
#include "artgen.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace korvane {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Rgb {
    double r, g, b;
};
Rgb operator*(Rgb c, double k) { return {c.r * k, c.g * k, c.b * k}; }
Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Rgb lerp(Rgb a, Rgb b, double t) { return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t)}; }
QRgb toRgb(Rgb c)
{
    auto q = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); };
    return qRgb(q(c.r), q(c.g), q(c.b));
}

// An ellipse with an approximate signed distance in pixels (positive inside),
// good near the outline, which is where the rim and its shading live.
struct Oval {
    double cx, cy, rx, ry;
    double distance(double x, double y, double* nx = nullptr, double* ny = nullptr) const
    {
        const double dx = x - cx, dy = y - cy;
        const double rho = std::sqrt(dx * dx / (rx * rx) + dy * dy / (ry * ry));
        if (rho < 1e-6) {
            if (nx)
                *nx = 0, *ny = -1;
            return std::min(rx, ry);
        }
        const double gx = dx / (rx * rx * rho), gy = dy / (ry * ry * rho);
        const double g = std::sqrt(gx * gx + gy * gy);
        if (nx)
            *nx = gx / g, *ny = gy / g;
        return (1.0 - rho) / g;
    }
};

// Green baize: a light from above, a soft darkening toward the rim, the felt's grain.
struct Baize {
    PeriodicNoise mottle{24, 16, 71};
    PeriodicNoise fibre{256, 256, 72};
    Rgb colour(double x, double y, double lightX, double lightY, double lightR) const
    {
        const Rgb base{20, 112, 54};
        const double dx = (x - lightX) / lightR, dy = (y - lightY) / (lightR * 0.8);
        const double light = 1.12 - 0.5 * std::min(1.0, dx * dx + dy * dy);
        const double m = (mottle.at(x / 40.0, y / 40.0) - 0.5) * 0.09;
        const double f = (fibre.at(x / 1.7, y / 1.3) - 0.5) * 0.10;
        return base * (light + m + f);
    }
};

const Oval kTableOval{690, 338, 506, 330};
constexpr double kRim = 30;    // wooden rim, in pixels
constexpr double kInlay = 3.2; // brass line between the rim and the baize

Rgb woodRim(const PeriodicNoise& grain, const PeriodicNoise& streak, double x, double y)
{
    double nx, ny;
    const double d = kTableOval.distance(x, y, &nx, &ny);
    const double t = clamp01(d / kRim);
    // The rim is rounded: its normal turns from outward, through up, to inward.
    const double phi = kPi * (0.12 + 0.76 * t);
    const double n3x = std::cos(phi) * nx, n3y = std::cos(phi) * ny, n3z = std::sin(phi);
    const double lx = -0.32, ly = -0.62, lz = 0.72;
    const double ll = std::sqrt(lx * lx + ly * ly + lz * lz);
    const double diffuse = std::max(0.0, (n3x * lx + n3y * ly + n3z * lz) / ll);
    const double hx = lx / ll, hy = ly / ll, hz = lz / ll + 1.0;
    const double hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    const double spec = std::pow(std::max(0.0, (n3x * hx + n3y * hy + n3z * hz) / hl), 40.0);

    // Grain runs along the rim: vary across it, wobble along it.
    const double theta = std::atan2((y - kTableOval.cy) / kTableOval.ry, (x - kTableOval.cx) / kTableOval.rx);
    const double u = (theta + kPi) / (2 * kPi);
    const double wobble = grain.at(u * 48, d / 9.0);
    const double rings = 0.5 + 0.5 * std::sin(d * 0.85 + wobble * 9.0);
    const double fine = streak.at(u * 900, d * 1.4);
    const Rgb dark{58, 24, 10}, midc{118, 54, 22}, light{166, 88, 40};
    Rgb wood = lerp(dark, midc, 0.35 + 0.65 * rings * rings);
    wood = lerp(wood, light, 0.35 * fine * rings);
    wood = wood * (0.88 + 0.24 * fine);
    return wood * (0.32 + 0.9 * diffuse) + Rgb{255, 225, 185} * (0.45 * spec);
}

Rgb brassInlay(double x, double y)
{
    double nx, ny;
    kTableOval.distance(x, y, &nx, &ny);
    const double light = 0.75 + 0.35 * (-ny * 0.8 - nx * 0.3);
    return Rgb{205, 160, 70} * light;
}

// A faint emblem in the middle of the baize, seen between tricks.
void drawEmblem(QPainter& p, QPointF c)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(230, 200, 110, 40), 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 150, 98);
    p.setPen(QPen(QColor(230, 200, 110, 26), 1.2));
    p.drawEllipse(c, 142, 92);
    p.setPen(Qt::NoPen);
    const QPointF offsets[4] = {{0, -52}, {62, 0}, {0, 52}, {-62, 0}};
    for (int s = 1; s <= 4; ++s) {
        const QPointF o = c + offsets[s - 1];
        QTransform t;
        t.translate(o.x() - 17, o.y() - 19);
        t.scale(34, 38);
        p.setBrush(QColor(0, 40, 14, 46));
        p.drawPath(t.map(suitPath(s)));
    }
    p.restore();
}

// Cards spread as in a hand, around a pivot below them.
void drawFan(QPainter& p, const QImage& sheet, const QVector<int>& cards, QPointF pivot, double radius,
             double spreadDeg, double scale)
{
    const int n = cards.size();
    for (int i = 0; i < n; ++i) {
        const double a = n == 1 ? 0 : -spreadDeg / 2 + spreadDeg * i / (n - 1);
        const double r = a * kPi / 180;
        const QPointF c = pivot + QPointF(radius * std::sin(r), -radius * std::cos(r));
        drawCard(p, cardFace(sheet, cards[i]), c, a, scale);
    }
}

} // namespace

QImage makeTable()
{
    const int w = 1380, h = 688;
    QImage img(w, h, QImage::Format_RGB32);
    const PeriodicNoise grain(48, 8, 11), streak(900, 64, 12);
    const PeriodicNoise floorNoise(60, 30, 13);
    const Baize baize;
    const Oval shadowOval{kTableOval.cx + 4, kTableOval.cy + 12, kTableOval.rx + 4, kTableOval.ry + 4};
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            double nx, ny;
            const double d = kTableOval.distance(px, py, &nx, &ny);
            Rgb c{0, 0, 0};
            if (d < 1.0) {
                // The room: a warm, dim floor that fades to black, and the table's shadow on it.
                const double glow = std::exp(-std::max(0.0, -d) / 150.0);
                const double fade = 1.0 - smoothstep(380, 688, py);
                const double n = 0.9 + 0.2 * floorNoise.at(px / 23.0, py / 23.0);
                c = Rgb{46, 26, 14} * (glow * fade * n);
                const double sd = shadowOval.distance(px, py);
                c = c * (1.0 - 0.85 * std::exp(-std::max(0.0, -sd) / 16.0));
            }
            if (d > -1.0) {
                const double cover = clamp01(d + 0.5);
                Rgb top = woodRim(grain, streak, px, py);
                if (d > kRim - 1.0)
                    top = lerp(top, brassInlay(px, py), clamp01(d - kRim + 0.5));
                if (d > kRim + kInlay - 1.0) {
                    Rgb felt = baize.colour(px, py, 690, 300, 470);
                    // The rim shades the baize next to it, more at the top (the light is above).
                    const double inner = d - kRim - kInlay;
                    const double reach = 12.0 + 22.0 * std::max(0.0, -ny);
                    felt = felt * (0.5 + 0.5 * smoothstep(0.0, reach, inner));
                    top = lerp(top, felt, clamp01(d - kRim - kInlay + 0.5));
                }
                c = lerp(c, top, cover);
            }
            line[x] = toRgb(c);
        }
    }
    QPainter p(&img);
    drawEmblem(p, QPointF(690, 300));
    return img;
}

QImage makeBackdrop(const QImage& sheet)
{
    const int w = 1380, h = 854;
    QImage img(w, h, QImage::Format_RGB32);
    const Baize baize;
    // The window shows the top-left part of this picture: the composition is
    // centred on a 1024 x 688 table area and the cloth runs on beyond it.
    const double cx = 512, cy = 344;
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            Rgb c = baize.colour(px, py, cx, cy - 30, 560);
            const double dx = (px - cx) / 760, dy = (py - cy) / 520;
            c = c * (1.0 - 0.55 * smoothstep(0.35, 1.25, std::sqrt(dx * dx + dy * dy)));
            line[x] = toRgb(c);
        }
    }
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // A gold frame around the title area.
    p.setPen(QPen(QColor(214, 170, 72, 150), 2.0));
    p.setBrush(QColor(0, 30, 10, 70));
    p.drawRoundedRect(QRectF(cx - 330, 42, 660, 178), 24, 24);
    p.setPen(QPen(QColor(214, 170, 72, 80), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(cx - 322, 50, 644, 162), 19, 19);
    drawTitle(p, QStringLiteral("KORVANE"), QRectF(cx - 290, 62, 580, 118));

    // The four suits under the title, on small cream medallions.
    for (int s = 1; s <= 4; ++s) {
        const QPointF c(cx - 105 + (s - 1) * 70, 246);
        p.setPen(QPen(QColor(150, 110, 40), 2));
        QRadialGradient cream(c - QPointF(6, 6), 30);
        cream.setColorAt(0, QColor(255, 252, 238));
        cream.setColorAt(1, QColor(222, 210, 180));
        p.setBrush(cream);
        p.drawEllipse(c, 22, 22);
        QTransform t;
        t.translate(c.x() - 12, c.y() - 13);
        t.scale(24, 26);
        p.setPen(Qt::NoPen);
        p.setBrush(suitColor(s));
        p.drawPath(t.map(suitPath(s)));
    }

    // A belote hand, spread: the strongest trumps (Valet, Neuf, As, Dix, Roi,
    // Dame of hearts) and two aces.
    drawFan(p, sheet, {5, 3, 8, 4, 7, 6, 24, 32}, QPointF(cx, 900), 460, 64, 1.08);
    return img;
}

QImage makeSky()
{
    const int w = 441, h = 451;
    QImage img(w, h, QImage::Format_RGB32);
    // Cell counts are whole numbers across the picture, so it tiles without a seam.
    // More cells down than across: the clouds come out wider than tall.
    const TileableFbm clouds(w, h, 3, 5, 6, 31);
    const TileableFbm haze(w, h, 2, 2, 3, 32);
    const Rgb skyDeep{92, 150, 218}, skyLight{150, 196, 240};
    const Rgb cloudShade{206, 220, 238}, cloudWhite{252, 253, 255};
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double c = clouds.at(x, y);
            const double hz = haze.at(x, y);
            const Rgb sky = lerp(skyDeep, skyLight, hz);
            const double density = smoothstep(0.5, 0.8, c);
            // Light from above: the cloud's top is brighter than its underside.
            const double above = clouds.at(x, y - 4.0);
            const Rgb cloud = lerp(cloudShade, cloudWhite, clamp01(0.55 + (c - above) * 6.0));
            line[x] = toRgb(lerp(sky, cloud, density * 0.85));
        }
    }
    return img;
}

QImage makeLogo()
{
    QImage img = blankImage(200, 53, QColor(14, 60, 30));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient felt(0, 0, 0, 53);
    felt.setColorAt(0, QColor(30, 110, 56));
    felt.setColorAt(1, QColor(10, 52, 26));
    p.fillRect(img.rect(), felt);
    p.setPen(QPen(QColor(222, 180, 80), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(2, 2, 196, 49), 7, 7);
    drawTitle(p, QStringLiteral("KORVANE"), QRectF(37, 9, 126, 35));
    // The suits on cream discs, two each side of the name.
    const double xs[4] = {12, 25.5, 174.5, 188};
    for (int s = 1; s <= 4; ++s) {
        const QPointF c(xs[s - 1], 26.5);
        p.setPen(QPen(QColor(150, 110, 40), 0.8));
        p.setBrush(QColor(250, 244, 226));
        p.drawEllipse(c, 6.2, 6.2);
        QTransform t;
        t.translate(c.x() - 4.2, c.y() - 4.6);
        t.scale(8.4, 9.2);
        p.setPen(Qt::NoPen);
        p.setBrush(suitColor(s));
        p.drawPath(t.map(suitPath(s)));
    }
    return img;
}

QImage makeIntro(const QImage& sheet)
{
    QImage img = blankImage(640, 400, Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(QPointF(320, 250), 300);
    glow.setColorAt(0, QColor(16, 70, 34));
    glow.setColorAt(0.6, QColor(6, 30, 14));
    glow.setColorAt(1, QColor(0, 0, 0));
    p.fillRect(img.rect(), glow);
    drawTitle(p, QStringLiteral("KORVANE"), QRectF(110, 26, 420, 90));
    // The four jacks, the masters of the trump suit.
    drawFan(p, sheet, {5, 13, 21, 29}, QPointF(320, 520), 250, 36, 0.95);
    return img;
}

QImage makeSplash(const QImage& sheet, const QImage& table)
{
    QImage img = blankImage(600, 300, Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The middle of the table, with a trick on it.
    p.drawImage(QRectF(0, 0, 600, 300), table, QRectF(230, 20, 920, 460));
    const double k = 600.0 / 920.0;
    auto at = [k](double x, double y) { return QPointF((x - 230) * k, (y - 20) * k); };
    drawCard(p, cardFace(sheet, 3), at(592, 250), 95, k);
    drawCard(p, cardFace(sheet, 29), at(690, 172), -6, k);
    drawCard(p, cardFace(sheet, 5), at(788, 246), 84, k);
    drawCard(p, cardFace(sheet, 8), at(694, 328), 4, k);
    // Fade to the black page around it.
    QRadialGradient edge(QPointF(300, 160), 330);
    edge.setColorAt(0.55, QColor(0, 0, 0, 0));
    edge.setColorAt(1.0, QColor(0, 0, 0, 255));
    p.fillRect(img.rect(), edge);
    return img;
}

} // namespace korvane
