#pragma once
// The display's modes for full-screen play: what the screen is, what modes it
// offers, switching for the run (never saved) and going back.

#include <QList>
#include <QSize>

#include <memory>
#include <optional>

struct DisplayMode {
  int width = 0;
  int height = 0;
  int refreshHz = 0;
  int bitsPerPixel = 0;
  bool operator==(const DisplayMode& o) const {
    return width == o.width && height == o.height && refreshHz == o.refreshHz &&
           bitsPerPixel == o.bitsPerPixel;
  }
  bool operator!=(const DisplayMode& o) const { return !(*this == o); }
};

class DisplayModes {
public:
  virtual ~DisplayModes() = default;
  // The primary screen's size in pixels as it was before any switch.
  virtual QSize screenSize() = 0;
  // The display's mode now.
  virtual DisplayMode current() = 0;
  // Modes by number from 0; nullopt past the last.
  virtual std::optional<DisplayMode> mode(int number) = 0;
  // Whether this display can switch modes at all.
  virtual bool canSwitch() = 0;
  // Switches at once without saving the mode anywhere; false when refused.
  virtual bool switchTo(const DisplayMode& m) = 0;
  // Back to the mode the display had before our first switch.
  virtual void restore() = 0;
};

// The program: XRandR on an X display. Elsewhere (Wayland, offscreen, an X
// server without the extension) the screen's size and mode come from Qt, no
// mode is listed and nothing can be switched; none of this is an error.
// The colour depth of an X screen is fixed: a switch changes size and rate.
class XRandrDisplayModes : public DisplayModes {
public:
  XRandrDisplayModes();
  ~XRandrDisplayModes() override;

  QSize screenSize() override;
  DisplayMode current() override;
  std::optional<DisplayMode> mode(int number) override;
  bool canSwitch() override;
  bool switchTo(const DisplayMode& m) override;
  void restore() override;

  struct Impl;

private:
  std::unique_ptr<Impl> d;
};

// Tests: a display with a given list of modes that records what it is asked.
class FakeDisplayModes : public DisplayModes {
public:
  FakeDisplayModes(QSize screen, DisplayMode current, QList<DisplayMode> modes,
                   bool canSwitch = true)
      : screen_(screen), initial_(current), current_(current), modes_(std::move(modes)),
        canSwitch_(canSwitch) {}

  QSize screenSize() override { return screen_; }
  DisplayMode current() override { return current_; }
  std::optional<DisplayMode> mode(int number) override {
    ++enumerations_;
    if (number < 0 || number >= modes_.size())
      return std::nullopt;
    return modes_[number];
  }
  bool canSwitch() override { return canSwitch_; }
  bool switchTo(const DisplayMode& m) override {
    switches_ << m;
    if (refuse_)
      return false;
    current_ = m;
    return true;
  }
  void restore() override {
    ++restores_;
    current_ = initial_;
  }

  // The display accepts nothing (the switch is asked all the same).
  void setRefuse(bool r) { refuse_ = r; }
  QList<DisplayMode> switches() const { return switches_; }
  int restores() const { return restores_; }
  int enumerations() const { return enumerations_; }

private:
  QSize screen_;
  DisplayMode initial_;
  DisplayMode current_;
  QList<DisplayMode> modes_;
  bool canSwitch_;
  bool refuse_ = false;
  QList<DisplayMode> switches_;
  int restores_ = 0;
  int enumerations_ = 0;
};
