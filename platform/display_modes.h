#pragma once
// The display's modes for full-screen play: what the screen is, what modes it
// offers, switching for the run (never saved) and going back.

#include <QList>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace korvane {

struct DisplayMode {
    int width = 0;
    int height = 0;
    int refreshHz = 0;
    int bitsPerPixel = 0;
    bool operator==(const DisplayMode& o) const
    {
        return width == o.width && height == o.height && refreshHz == o.refreshHz && bitsPerPixel == o.bitsPerPixel;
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
    // Full screen in the mode the display already has: that mode is the one
    // to go back to, as if it had been switched from.
    virtual void keepCurrent() {}
    // Back to the mode the desktop had before this run, or an earlier one
    // killed while switched, switched it.
    virtual void restore() = 0;
};

// What the X server's RandR extension says of the screen and does to it, kept
// behind an interface so that the choice of modes is tested without a server.
class RandrScreen {
public:
    struct Size {
        int width = 0;
        int height = 0;
        std::vector<short> rates; // Hz; empty when the server gives none
    };
    struct Config {
        std::vector<Size> sizes; // by size index; empty when the server gives none
        int currentSize = 0;
        short currentRate = 0;
    };
    virtual ~RandrScreen() = default;
    // The screen's configurations (RandR 1.1) and the one in use, from one
    // request: the server probes its outputs again at each.
    virtual Config config() = 0;
    virtual int bitsPerPixel() = 0;
    // The preferred mode of the primary output (RandR 1.2 and later); nullopt
    // when the server does not say.
    virtual std::optional<DisplayMode> preferredMode() = 0;
    virtual bool setConfig(int sizeIndex, short rate) = 0;

    // Xlib on the X display of $DISPLAY; null when there is none or it lacks RandR.
    static std::unique_ptr<RandrScreen> openX();
};

// The program: XRandR on an X display. Elsewhere (Wayland, offscreen, an X
// server without the extension) the screen's size and mode come from Qt, no
// mode is listed and nothing can be switched; none of this is an error.
// The colour depth of an X screen is fixed: a switch changes size and rate.
// The first switch records the mode in use in a small file, unless a run
// killed while switched left its record there; restoring goes back to the
// recorded mode and removes the record. With no usable record it goes to the
// output's preferred mode, and on a server that names none to the mode this
// run started in.
class XRandrDisplayModes : public DisplayModes {
public:
    // Opens X only when Qt itself runs on X; the record is kept in the
    // runtime folder, one per X display.
    XRandrDisplayModes();
    // Tests: a given RandR layer (null: no X display) and record file (empty:
    // none, the mode is kept for this run only).
    explicit XRandrDisplayModes(std::unique_ptr<RandrScreen> screen, QString recordPath = QString());
    ~XRandrDisplayModes() override;

    // $XDG_RUNTIME_DIR/korvane-display-mode-<display>; empty without a
    // runtime folder or an X display name.
    static QString defaultRecordPath();

    QSize screenSize() override;
    DisplayMode current() override;
    std::optional<DisplayMode> mode(int number) override;
    bool canSwitch() override;
    bool switchTo(const DisplayMode& m) override;
    void keepCurrent() override;
    void restore() override;

private:
    struct Entry {
        int sizeIndex;
        short rate;
        DisplayMode mode;
    };
    void init();
    const Entry* entryFor(const DisplayMode& m) const;
    // The first switch's record: this run's mode, or the one a killed run left.
    void record(const DisplayMode& now);

    std::unique_ptr<RandrScreen> screen_;
    QString recordPath_;
    std::vector<Entry> entries_;
    QSize initialSize_;
    int initialSizeIndex_ = 0;
    short initialRate_ = 0;
    bool switched_ = false;
    // The mode to go back to, once known (set by the first switch).
    bool recordKnown_ = false;
    std::optional<DisplayMode> recorded_;
};

// Tests: a display with a given list of modes that records what it is asked.
class FakeDisplayModes : public DisplayModes {
public:
    FakeDisplayModes(QSize screen, DisplayMode current, QList<DisplayMode> modes, bool canSwitch = true)
        : screen_(screen), initial_(current), current_(current), modes_(std::move(modes)), canSwitch_(canSwitch)
    {}

    QSize screenSize() override { return screen_; }
    DisplayMode current() override { return current_; }
    std::optional<DisplayMode> mode(int number) override
    {
        ++enumerations_;
        if (number < 0 || number >= modes_.size())
            return std::nullopt;
        return modes_[number];
    }
    bool canSwitch() override { return canSwitch_; }
    bool switchTo(const DisplayMode& m) override
    {
        switches_ << m;
        if (refuse_)
            return false;
        current_ = m;
        return true;
    }
    // Here the display's own mode is the one it was made with.
    void restore() override
    {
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

} // namespace korvane
