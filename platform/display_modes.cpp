#include "platform/display_modes.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Xlib's macros (None, Bool, Status, ...) must not reach the Qt headers.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace korvane {

namespace {

int ignoreXError(Display*, XErrorEvent*) { return 0; }

// A refused request must not end the program through Xlib's default handler.
class XErrorGuard {
public:
    explicit XErrorGuard(Display* dpy) : dpy_(dpy), old_(XSetErrorHandler(ignoreXError)) {}
    ~XErrorGuard()
    {
        XSync(dpy_, False);
        XSetErrorHandler(old_);
    }

private:
    Display* dpy_;
    int (*old_)(Display*, XErrorEvent*);
};

// The rate that RandR 1.1 lists for a mode: its dot clock over its frame,
// rounded as the server rounds it.
int verticalRefresh(const XRRModeInfo& m)
{
    const unsigned long dots = static_cast<unsigned long>(m.hTotal) * m.vTotal;
    if (dots == 0)
        return 0;
    return static_cast<int>((m.dotClock + dots / 2) / dots);
}

class XlibRandrScreen : public RandrScreen {
public:
    ~XlibRandrScreen() override
    {
        if (dpy_)
            XCloseDisplay(dpy_);
    }

    bool open()
    {
        dpy_ = XOpenDisplay(nullptr);
        if (!dpy_)
            return false;
        int event = 0, error = 0;
        if (!XRRQueryExtension(dpy_, &event, &error))
            return false;
        XRRQueryVersion(dpy_, &major_, &minor_);
        root_ = DefaultRootWindow(dpy_);
        const int depth = DefaultDepth(dpy_, DefaultScreen(dpy_));
        int count = 0;
        if (XPixmapFormatValues* formats = XListPixmapFormats(dpy_, &count)) {
            for (int i = 0; i < count; ++i)
                if (formats[i].depth == depth)
                    bitsPerPixel_ = formats[i].bits_per_pixel;
            XFree(formats);
        }
        if (bitsPerPixel_ == 0)
            bitsPerPixel_ = depth;
        return true;
    }

    Config config() override
    {
        Config out;
        withConfig([&](XRRScreenConfiguration* conf) {
            int nsizes = 0;
            XRRScreenSize* sizes = XRRConfigSizes(conf, &nsizes);
            for (int i = 0; i < nsizes; ++i) {
                Size s{sizes[i].width, sizes[i].height, {}};
                int nrates = 0;
                short* rates = XRRConfigRates(conf, i, &nrates);
                s.rates.assign(rates, rates + nrates);
                out.sizes.push_back(std::move(s));
            }
            Rotation rot = 0;
            out.currentSize = XRRConfigCurrentConfiguration(conf, &rot);
            out.currentRate = XRRConfigCurrentRate(conf);
        });
        return out;
    }

    int bitsPerPixel() override { return bitsPerPixel_; }

    std::optional<DisplayMode> preferredMode() override
    {
        if (major_ < 1 || (major_ == 1 && minor_ < 3))
            return std::nullopt; // no primary output to ask
        XErrorGuard guard(dpy_);
        XRRScreenResources* res = XRRGetScreenResourcesCurrent(dpy_, root_);
        if (!res)
            return std::nullopt;
        std::optional<DisplayMode> found;
        // The primary output, else the first connected one that shows something:
        // the output whose mode RandR 1.1 reports and switches.
        RROutput chosen = XRRGetOutputPrimary(dpy_, root_);
        for (int pass = 0; pass < 2 && !found; ++pass) {
            for (int i = 0; i < res->noutput && !found; ++i) {
                const RROutput out = res->outputs[i];
                if (pass == 0 && out != chosen)
                    continue;
                XRROutputInfo* info = XRRGetOutputInfo(dpy_, res, out);
                if (!info)
                    continue;
                if (info->connection == RR_Connected && (pass == 0 || info->crtc) && info->npreferred > 0) {
                    for (int m = 0; m < res->nmode; ++m) {
                        if (res->modes[m].id == info->modes[0]) {
                            found = DisplayMode{static_cast<int>(res->modes[m].width),
                                                static_cast<int>(res->modes[m].height), verticalRefresh(res->modes[m]),
                                                bitsPerPixel_};
                            break;
                        }
                    }
                }
                XRRFreeOutputInfo(info);
            }
        }
        XRRFreeScreenResources(res);
        return found;
    }

    bool setConfig(int sizeIndex, short rate) override
    {
        bool ok = false;
        withConfig([&](XRRScreenConfiguration* conf) {
            Rotation rot = 0;
            XRRConfigCurrentConfiguration(conf, &rot);
            ok = XRRSetScreenConfigAndRate(dpy_, conf, root_, sizeIndex, rot, rate, CurrentTime) == RRSetConfigSuccess;
        });
        return ok;
    }

private:
    template <typename F> void withConfig(F&& f)
    {
        XErrorGuard guard(dpy_);
        if (XRRScreenConfiguration* conf = XRRGetScreenInfo(dpy_, root_)) {
            f(conf);
            XRRFreeScreenConfigInfo(conf);
        }
    }

    Display* dpy_ = nullptr;
    Window root_ = 0;
    int major_ = 0, minor_ = 0;
    int bitsPerPixel_ = 0;
};

DisplayMode qtCurrentMode()
{
    DisplayMode m;
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QSize size = s->geometry().size() * s->devicePixelRatio();
        m.width = size.width();
        m.height = size.height();
        m.refreshHz = static_cast<int>(std::lround(s->refreshRate()));
        m.bitsPerPixel = s->depth();
    }
    return m;
}

// The record of the mode to go back to: one line, "<width>x<height>@<rate>".
QByteArray recordText(const DisplayMode& m)
{
    return QByteArray::number(m.width) + 'x' + QByteArray::number(m.height) + '@' + QByteArray::number(m.refreshHz)
           + '\n';
}

std::optional<DisplayMode> parseRecord(const QByteArray& text)
{
    if (!text.endsWith('\n'))
        return std::nullopt;
    const QByteArray line = text.chopped(1);
    const qsizetype x = line.indexOf('x');
    const qsizetype at = line.indexOf('@');
    if (x <= 0 || at <= x + 1 || at + 1 >= line.size())
        return std::nullopt;
    const auto number = [](const QByteArray& digits, int* out) {
        if (digits.isEmpty() || digits.size() > 5)
            return false;
        for (char c : digits)
            if (c < '0' || c > '9')
                return false;
        *out = digits.toInt();
        return true;
    };
    DisplayMode m;
    if (!number(line.left(x), &m.width) || !number(line.mid(x + 1, at - x - 1), &m.height)
        || !number(line.mid(at + 1), &m.refreshHz) || m.width == 0 || m.height == 0)
        return std::nullopt;
    return m;
}

// Reads the record without following a link, blocking on a FIFO or reading
// more than a line. False when nothing is at the path; a record that cannot
// be read or understood gives true with no mode.
bool readRecord(const QString& path, std::optional<DisplayMode>* mode)
{
    mode->reset();
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno != ENOENT && errno != ENOTDIR;
    constexpr qsizetype kMax = 32;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMax) {
        QByteArray bytes(kMax + 1, '\0');
        qsizetype got = 0;
        for (;;) {
            const ssize_t r = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0 || (got += r) == bytes.size())
                break;
        }
        if (got <= kMax)
            *mode = parseRecord(bytes.left(got));
    }
    ::close(fd);
    return true;
}

enum class Made { Made, Exists, Failed };

// Makes the record whole or not at all, and only where nothing is yet: the
// text goes into a fresh temporary file beside it, which is then linked to
// the record's name. A link does not replace, nor follow, whatever is there.
Made createRecord(const QString& path, const QByteArray& text)
{
    QByteArray temp = QFile::encodeName(path) + ".tmp-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return Made::Failed;
    bool ok = true;
    for (qsizetype done = 0; ok && done < text.size();) {
        const ssize_t w = ::write(fd, text.constData() + done, size_t(text.size() - done));
        if (w < 0 && errno == EINTR)
            continue;
        ok = w > 0;
        done += ok ? w : 0;
    }
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    Made made = Made::Failed;
    if (ok) {
        if (::link(temp.constData(), QFile::encodeName(path).constData()) == 0)
            made = Made::Made;
        else if (errno == EEXIST)
            made = Made::Exists;
    }
    ::unlink(temp.constData());
    return made;
}

} // namespace

QString XRandrDisplayModes::defaultRecordPath()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QString display = qEnvironmentVariable("DISPLAY");
    if (runtime.isEmpty() || !QDir::isAbsolutePath(runtime) || display.isEmpty())
        return QString();
    for (QChar& c : display) {
        const char16_t u = c.unicode();
        const bool plain = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u':'
                           || u == u'.' || u == u'-';
        if (!plain)
            c = u'_';
    }
    return runtime + QStringLiteral("/korvane-display-mode-") + display;
}

std::unique_ptr<RandrScreen> RandrScreen::openX()
{
    auto screen = std::make_unique<XlibRandrScreen>();
    if (!screen->open())
        return nullptr;
    return screen;
}

XRandrDisplayModes::XRandrDisplayModes()
{
    // Our own connection, only when Qt itself runs on X.
    if (!QGuiApplication::instance() || QGuiApplication::platformName() == QLatin1String("xcb"))
        screen_ = RandrScreen::openX();
    if (screen_)
        recordPath_ = defaultRecordPath();
    init();
}

XRandrDisplayModes::XRandrDisplayModes(std::unique_ptr<RandrScreen> screen, QString recordPath)
    : screen_(std::move(screen)), recordPath_(std::move(recordPath))
{
    init();
}

XRandrDisplayModes::~XRandrDisplayModes() = default;

void XRandrDisplayModes::init()
{
    RandrScreen::Config config;
    if (screen_) {
        config = screen_->config();
        // A server that answers no configuration has no RandR to speak of.
        if (config.sizes.empty())
            screen_.reset();
    }
    if (!screen_) {
        const DisplayMode m = qtCurrentMode();
        initialSize_ = QSize(m.width, m.height);
        return;
    }
    const int bpp = screen_->bitsPerPixel();
    const auto& sizes = config.sizes;
    for (int i = 0; i < static_cast<int>(sizes.size()); ++i) {
        for (short r : sizes[i].rates)
            entries_.push_back({i, r, {sizes[i].width, sizes[i].height, r, bpp}});
        if (sizes[i].rates.empty())
            entries_.push_back({i, 0, {sizes[i].width, sizes[i].height, 0, bpp}});
    }
    initialSizeIndex_ = config.currentSize;
    initialRate_ = config.currentRate;
    if (initialSizeIndex_ >= 0 && initialSizeIndex_ < static_cast<int>(sizes.size()))
        initialSize_ = QSize(sizes[initialSizeIndex_].width, sizes[initialSizeIndex_].height);
}

QSize XRandrDisplayModes::screenSize() { return initialSize_; }

DisplayMode XRandrDisplayModes::current()
{
    if (!screen_)
        return qtCurrentMode();
    DisplayMode m;
    m.bitsPerPixel = screen_->bitsPerPixel();
    const RandrScreen::Config config = screen_->config();
    const int index = config.currentSize;
    if (index >= 0 && index < static_cast<int>(config.sizes.size())) {
        m.width = config.sizes[index].width;
        m.height = config.sizes[index].height;
    }
    m.refreshHz = config.currentRate;
    return m;
}

std::optional<DisplayMode> XRandrDisplayModes::mode(int number)
{
    if (number < 0 || number >= static_cast<int>(entries_.size()))
        return std::nullopt;
    return entries_[number].mode;
}

bool XRandrDisplayModes::canSwitch() { return screen_ && entries_.size() > 1; }

const XRandrDisplayModes::Entry* XRandrDisplayModes::entryFor(const DisplayMode& m) const
{
    for (const auto& e : entries_)
        if (e.mode.width == m.width && e.mode.height == m.height && e.mode.refreshHz == m.refreshHz)
            return &e;
    return nullptr;
}

void XRandrDisplayModes::record(const DisplayMode& now)
{
    recordKnown_ = true;
    recorded_ = now;
    // Without a file the mode is known to this run only. A record already
    // there comes from a run killed while switched: the display is still in
    // that run's mode, and the record holds the desktop's.
    if (!recordPath_.isEmpty() && createRecord(recordPath_, recordText(now)) == Made::Exists)
        readRecord(recordPath_, &recorded_);
}

bool XRandrDisplayModes::switchTo(const DisplayMode& m)
{
    if (!screen_)
        return false;
    const Entry* e = entryFor(m);
    if (!e)
        return false;
    if (!recordKnown_)
        record(current());
    switched_ = true;
    return screen_->setConfig(e->sizeIndex, e->rate);
}

void XRandrDisplayModes::keepCurrent()
{
    if (screen_ && !recordKnown_)
        record(current());
}

void XRandrDisplayModes::restore()
{
    if (!screen_)
        return;
    if (!recordKnown_ && !recordPath_.isEmpty())
        readRecord(recordPath_, &recorded_);
    int index = -1;
    short rate = 0;
    const Entry* recorded = recorded_ ? entryFor(*recorded_) : nullptr;
    if (recorded) {
        index = recorded->sizeIndex;
        rate = recorded->rate;
    } else if (const auto preferred = screen_->preferredMode()) {
        // The preferred size at its own rate, else at the nearest one listed.
        for (const auto& e : entries_) {
            if (e.mode.width != preferred->width || e.mode.height != preferred->height)
                continue;
            if (index < 0 || std::abs(e.rate - preferred->refreshHz) < std::abs(rate - preferred->refreshHz)) {
                index = e.sizeIndex;
                rate = e.rate;
            }
        }
    }
    // A server that names no preferred mode, or one it does not offer: at
    // least undo this run's own switch.
    if (index < 0 && switched_) {
        index = initialSizeIndex_;
        rate = initialRate_;
    }
    switched_ = false;
    recordKnown_ = false;
    recorded_.reset();
    bool back = true;
    if (index >= 0) {
        const RandrScreen::Config now = screen_->config();
        if (index != now.currentSize || rate != now.currentRate)
            back = screen_->setConfig(index, rate);
    }
    // Forgotten once the display is back in it; a record of no use (damaged,
    // or of a mode this screen lacks) is forgotten at once. A link there is
    // removed, never what it leads to.
    if (!recordPath_.isEmpty() && (back || !recorded))
        ::unlink(QFile::encodeName(recordPath_).constData());
}

} // namespace korvane
