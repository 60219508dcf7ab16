#pragma once
// The per-user settings store: sections of named string values. Section and value names
// compare without regard to letter case; every value is a string ("1"/"0"
// for yes/no, decimal for numbers).

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace korvane {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // The stored text, or nullopt when the section or value is missing.
    virtual std::optional<QString> read(const QString& section, const QString& name) = 0;
    // False when the value could not be stored durably; never throws. Inside a
    // batch the answer may only be known at its commit.
    virtual bool write(const QString& section, const QString& name, const QString& value) = 0;

    // A batch of writes: a store may keep the values back and store them all at
    // once when the outermost batch commits. Reads in between see them.
    // Batches nest; use SettingsBatch rather than these two.
    virtual void beginBatch() {}
    // False when the values written in the batch could not be stored durably
    // (they are kept for the rest of the run all the same).
    virtual bool commitBatch() { return true; }

    // The file that holds the values, for messages; empty when there is none.
    virtual QString filePath() const { return {}; }
    // True when the file was found damaged (not a plain file, unreadable or
    // too large): the store then started empty and leaves the file as it is,
    // so every write reports false.
    virtual bool damagedFileLeftAlone() const { return false; }

    QString readString(const QString& section, const QString& name, const QString& def);
    // A whole number other than 0 is true; missing or not a whole number: def.
    bool readBool(const QString& section, const QString& name, bool def);
    // Missing or not a whole number: def.
    int readInt(const QString& section, const QString& name, int def);

    bool writeString(const QString& section, const QString& name, const QString& value);
    bool writeBool(const QString& section, const QString& name, bool value); // "1" / "0"
    bool writeInt(const QString& section, const QString& name, int value);   // decimal

    // Whole-number text as older stores hold it: leading blanks, an optional
    // sign, decimal digits, or hexadecimal after "$" or "0x"; it must fit in
    // 32 bits.
    static std::optional<int> parseWholeNumber(const QString& text);
};

// A batch of writes to a store, committed by commit() or at the end of the scope.
class SettingsBatch {
public:
    explicit SettingsBatch(SettingsStore& store) : store_(store) { store_.beginBatch(); }
    ~SettingsBatch()
    {
        if (!committed_)
            store_.commitBatch();
    }
    SettingsBatch(const SettingsBatch&) = delete;
    SettingsBatch& operator=(const SettingsBatch&) = delete;

    bool commit()
    {
        if (committed_)
            return true;
        committed_ = true;
        return store_.commitBatch();
    }

private:
    SettingsStore& store_;
    bool committed_ = false;
};

// Sections of values in their first-written spelling and order, looked up
// without regard to case, with an ini text form that keeps any value intact.
// Reading and writing take time in proportion to the text.
class IniDocument {
public:
    std::optional<QString> value(const QString& section, const QString& name) const;
    void setValue(const QString& section, const QString& name, const QString& value);
    QStringList sections() const;
    QStringList names(const QString& section) const;

    // Lines end with LF, CRLF or CR; the first of duplicate names wins.
    static IniDocument parse(QStringView text);
    QString toText() const;

    // The text of a file: UTF-8 with or without its byte-order mark, UTF-16
    // with its mark (either byte order), and Windows-1252 for anything that is
    // not valid UTF-8 (what older stores hold).
    static QString decode(const QByteArray& bytes);

private:
    struct Entry {
        QString name;
        QString value;
    };
    struct Section {
        QString name;
        QList<Entry> entries;
        QHash<QString, qsizetype> index; // case-folded name -> entry
    };
    Section* findSection(const QString& name);
    const Section* findSection(const QString& name) const;
    Section& sectionFor(const QString& name);

    QList<Section> sections_;
    QHash<QString, qsizetype> index_; // case-folded name -> section
};

// Tests: a store in memory; it can be made to refuse writes. It stores each
// value at once, batch or not, and counts the batches.
class MemorySettingsStore : public SettingsStore {
public:
    std::optional<QString> read(const QString& section, const QString& name) override;
    bool write(const QString& section, const QString& name, const QString& value) override;
    void beginBatch() override { ++batchDepth_; }
    bool commitBatch() override;

    void setWritable(bool w) { writable_ = w; }
    const IniDocument& document() const { return doc_; }
    int writes() const { return writes_; }
    // Writes made outside any batch; outermost batches committed.
    int writesOutsideBatches() const { return writesOutside_; }
    int batchesCommitted() const { return batches_; }

private:
    IniDocument doc_;
    bool writable_ = true;
    int writes_ = 0;
    int writesOutside_ = 0;
    int batchDepth_ = 0;
    int batches_ = 0;
};

// The program: one ini file per user. The file is read again whenever it has
// changed on disk and rewritten (atomically) at every write, so that each
// access sees the file as it is; inside a batch, once at its commit.
// Only a plain file of at most kMaxFileBytes is read; anything else is a
// damaged store, left alone.
class IniSettingsStore : public SettingsStore {
public:
    // Far above any real settings file (the program's own is under 1 KB).
    static constexpr qint64 kMaxFileBytes = 1024 * 1024;

    // The user's file: <config dir>/VELMORA/KORVANE 2.ini.
    IniSettingsStore();
    explicit IniSettingsStore(const QString& filePath);

    static QString defaultFilePath();
    QString filePath() const override { return path_; }
    bool damagedFileLeftAlone() const override { return damaged_; }

    std::optional<QString> read(const QString& section, const QString& name) override;
    bool write(const QString& section, const QString& name, const QString& value) override;
    void beginBatch() override;
    bool commitBatch() override;

    // What the file on disk looked like when last read or written.
    struct Stamp {
        bool exists = false;
        quint64 device = 0, inode = 0;
        qint64 size = -1, modifiedNs = 0;
        bool operator==(const Stamp& o) const
        {
            return exists == o.exists && device == o.device && inode == o.inode && size == o.size
                   && modifiedNs == o.modifiedNs;
        }
    };

private:
    void reloadIfChanged();
    bool writeFile();

    QString path_;
    int batchDepth_ = 0;
    bool batchDirty_ = false;
    IniDocument doc_;
    bool loaded_ = false;
    bool damaged_ = false;
    Stamp stamp_;
};

} // namespace korvane
