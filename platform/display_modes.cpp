#include "platform/display_modes.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <vector>

// Xlib's macros (None, Bool, Status, ...) must not reach the Qt headers.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace {

int ignoreXError(Display*, XErrorEvent*) {
  return 0;
}

// A refused request must not end the program through Xlib's default handler.
class XErrorGuard {
public:
  explicit XErrorGuard(Display* dpy) : dpy_(dpy), old_(XSetErrorHandler(ignoreXError)) {}
  ~XErrorGuard() {
    XSync(dpy_, False);
    XSetErrorHandler(old_);
  }

private:
  Display* dpy_;
  int (*old_)(Display*, XErrorEvent*);
};

}  // namespace

struct XRandrDisplayModes::Impl {
  struct Entry {
    int sizeIndex;
    short rate;
    DisplayMode mode;
  };

  Display* dpy = nullptr;
  Window root = 0;
  int bitsPerPixel = 0;
  QSize initialSize;
  SizeID initialSizeIndex = 0;
  Rotation initialRotation = RR_Rotate_0;
  short initialRate = 0;
  std::vector<Entry> entries;
  bool switched = false;

  ~Impl() {
    if (dpy)
      XCloseDisplay(dpy);
  }

  bool open() {
    // Our own connection, only when Qt itself runs on X.
    if (QGuiApplication::instance() &&
        QGuiApplication::platformName() != QLatin1String("xcb"))
      return false;
    dpy = XOpenDisplay(nullptr);
    if (!dpy)
      return false;
    int event = 0, error = 0;
    if (!XRRQueryExtension(dpy, &event, &error)) {
      XCloseDisplay(dpy);
      dpy = nullptr;
      return false;
    }
    root = DefaultRootWindow(dpy);
    const int depth = DefaultDepth(dpy, DefaultScreen(dpy));
    int count = 0;
    if (XPixmapFormatValues* formats = XListPixmapFormats(dpy, &count)) {
      for (int i = 0; i < count; ++i)
        if (formats[i].depth == depth)
          bitsPerPixel = formats[i].bits_per_pixel;
      XFree(formats);
    }
    if (bitsPerPixel == 0)
      bitsPerPixel = depth;

    XErrorGuard guard(dpy);
    XRRScreenConfiguration* conf = XRRGetScreenInfo(dpy, root);
    if (!conf) {
      XCloseDisplay(dpy);
      dpy = nullptr;
      return false;
    }
    int nsizes = 0;
    XRRScreenSize* sizes = XRRConfigSizes(conf, &nsizes);
    for (int i = 0; i < nsizes; ++i) {
      int nrates = 0;
      short* rates = XRRConfigRates(conf, i, &nrates);
      for (int r = 0; r < nrates; ++r)
        entries.push_back({i, rates[r], {sizes[i].width, sizes[i].height, rates[r], bitsPerPixel}});
      if (nrates == 0)
        entries.push_back({i, 0, {sizes[i].width, sizes[i].height, 0, bitsPerPixel}});
    }
    initialSizeIndex = XRRConfigCurrentConfiguration(conf, &initialRotation);
    initialRate = XRRConfigCurrentRate(conf);
    if (initialSizeIndex < nsizes)
      initialSize = QSize(sizes[initialSizeIndex].width, sizes[initialSizeIndex].height);
    XRRFreeScreenConfigInfo(conf);
    return true;
  }

  bool set(int sizeIndex, short rate) {
    XErrorGuard guard(dpy);
    XRRScreenConfiguration* conf = XRRGetScreenInfo(dpy, root);
    if (!conf)
      return false;
    const Status status =
        XRRSetScreenConfigAndRate(dpy, conf, root, sizeIndex, initialRotation, rate, CurrentTime);
    XRRFreeScreenConfigInfo(conf);
    return status == RRSetConfigSuccess;
  }
};

namespace {

DisplayMode qtCurrentMode() {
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

}  // namespace

XRandrDisplayModes::XRandrDisplayModes() : d(std::make_unique<Impl>()) {
  if (!d->open()) {
    d->dpy = nullptr;
    const DisplayMode m = qtCurrentMode();
    d->initialSize = QSize(m.width, m.height);
  }
}

XRandrDisplayModes::~XRandrDisplayModes() = default;

QSize XRandrDisplayModes::screenSize() {
  return d->initialSize;
}

DisplayMode XRandrDisplayModes::current() {
  if (!d->dpy)
    return qtCurrentMode();
  XErrorGuard guard(d->dpy);
  DisplayMode m;
  m.bitsPerPixel = d->bitsPerPixel;
  if (XRRScreenConfiguration* conf = XRRGetScreenInfo(d->dpy, d->root)) {
    Rotation rot = 0;
    const SizeID index = XRRConfigCurrentConfiguration(conf, &rot);
    int nsizes = 0;
    XRRScreenSize* sizes = XRRConfigSizes(conf, &nsizes);
    if (index < nsizes) {
      m.width = sizes[index].width;
      m.height = sizes[index].height;
    }
    m.refreshHz = XRRConfigCurrentRate(conf);
    XRRFreeScreenConfigInfo(conf);
  }
  return m;
}

std::optional<DisplayMode> XRandrDisplayModes::mode(int number) {
  if (number < 0 || number >= static_cast<int>(d->entries.size()))
    return std::nullopt;
  return d->entries[number].mode;
}

bool XRandrDisplayModes::canSwitch() {
  return d->dpy && d->entries.size() > 1;
}

bool XRandrDisplayModes::switchTo(const DisplayMode& m) {
  if (!d->dpy)
    return false;
  for (const auto& e : d->entries) {
    if (e.mode.width == m.width && e.mode.height == m.height && e.mode.refreshHz == m.refreshHz) {
      d->switched = true;
      return d->set(e.sizeIndex, e.rate);
    }
  }
  return false;
}

void XRandrDisplayModes::restore() {
  if (!d->dpy || !d->switched)
    return;
  d->set(d->initialSizeIndex, d->initialRate);
  d->switched = false;
}
