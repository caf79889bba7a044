#pragma once
// The AIS dictionary: the static data (name, call sign, IMO number, ship type, dimensions,
// position fixing device) of every station ever heard, kept in the text file "Dictionary.AIS"
// of the "AIS" folder of "MyData", so that a target is named and sized from its first
// position report instead of minutes later with its static report.
//
// One line per station, fields separated by commas, text fields escaped (comma, CR, LF) by
// the delimited-text writer, lines ending with LF:
//   MMSI, class letter as its character code, IMO, call sign, name, ship type, A, B, C, D, EPFD
// The file is rewritten whole, through a temporary file, and only when a record changed.

#include "foundation/FileReadLimit.h"

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CAisTarget;

struct AisDictionaryDef {
    std::int32_t MMSI = 0;
    char classLetter = ' ';
    std::int32_t imoNumber = 0;
    std::string callSign;
    std::string name;
    std::int32_t shipType = 0;
    std::int32_t A = 0, B = 0, C = 0, D = 0;
    std::int32_t epfdType = 0;

    friend bool operator==(const AisDictionaryDef&, const AisDictionaryDef&) = default;
};

class CAisDictionary : public std::vector<AisDictionaryDef> {
public:
    virtual ~CAisDictionary() = default;

    static constexpr const char* kFileName = "Dictionary";
    // Every station ever heard, a line each: a ship of class A with every field filled takes 67
    // bytes. A vessel with a networked feed of a busy coast hears more than 215,000 stations in
    // a few months, and the world's ships, craft of class B, base stations and aids to
    // navigation come near a million; a million such lines take 64 MiB. The save refuses a
    // dictionary that would pass it, so the program never writes a file its next start refuses;
    // a file beyond it is damaged: it is refused unread, said by name, and not written over.
    static constexpr std::uint64_t kMostFileBytes = std::uint64_t{64} << 20;
    static constexpr FileKind kFileKind{"AIS dictionary",
                                        "The program goes on with an empty dictionary and leaves the file as it is; "
                                        "move it away to have the dictionary saved again."};
    static constexpr const char* kExtension = "AIS";

    // The file; by default "Dictionary.AIS" in the "AIS" folder of "MyData" (found or created).
    void SetPath(std::string path) { m_path = std::move(path); }
    std::string GetPath() const;

    // Empties the list and reads the file: lines whose MMSI is 0 are skipped, a call sign or
    // name "n/a" (any case) reads as empty. False when the file cannot be read.
    bool Load();
    // Writes every record in order, replacing the file atomically. False when it could not be
    // written, or would pass kMostFileBytes (refused before anything is written and said: once
    // per file and run for the list's own saves, every time for a save the user asked for); the
    // previous file is then kept. `refused` (when given) tells that refusal, already said, from
    // a failed write, which the caller says.
    [[nodiscard]] bool Save(SayRefusal say = SayRefusal::kOnce, bool* refused = nullptr) const;
    // Gives the target the stored static data of its MMSI; false without a record.
    bool Lookup(CAisTarget* target) const;
    // Stores the target's static data. True when a record was added, false when one was
    // replaced or was already equal. A change marks the file for saving: SaveIfChanged, which
    // the list calls once a second and when it closes, writes it, so a busy channel costs at
    // most one rewrite a second on the user-interface thread.
    bool Update(const CAisTarget* target);
    // Saves when a record changed since the last save; false when that save failed (the
    // change is then kept for the next try). The list saves by itself, so a failed write is
    // said here, once per file and run (in the shut-down's list while one is kept); a save
    // refused past the limit has been said by its refusal.
    [[nodiscard]] bool SaveIfChanged();
    static constexpr std::string_view kFailedSaveEffect =
        "Stations heard are still named while the program runs, and the program tries again each second.";
    bool IsChanged() const { return m_changed; }
    int Add(const AisDictionaryDef& record);

private:
    int Find(std::int32_t mmsi) const;
    // Says a failed write once per file and run, with `reason`, the system's.
    void SayFailedSave(const std::string& reason) const;
    void Reindex() const;

    // Each record's MMSI and place, ordered by MMSI then place: 8 bytes a station, where a
    // hash map's node and bucket took some 40.
    struct IndexEntry {
        std::int32_t mmsi;
        std::uint32_t record;
        friend auto operator<=>(const IndexEntry&, const IndexEntry&) = default;
    };

    std::string m_path;
    mutable std::vector<IndexEntry> m_index;
    mutable std::size_t m_indexedSize = 0;  // records the index covers
    bool m_changed = false;
    // The records of the last save refused for its size (0 none): more stations would only make
    // the file larger, so the list does not build it again each second to be refused again.
    mutable std::size_t m_refusedRecords = 0;
};
