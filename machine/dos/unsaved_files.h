// unsaved_files.h: the files a program meant to write that did not reach the disk,
// with the reason, kept so that the host can tell the player when the run ends (a
// DOS program ending at that moment has no screen left to say it on).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "pc/dos.h"

namespace machine {

struct UnsavedFile {
    std::string dos_name;   // "C:\DIR\NAME"
    std::string host_path;  // where it would have gone, when known
    std::string reason;
};

class UnsavedFiles {
public:
    // A file could not be made or put in place.
    void failed(const std::string& dos_name, const std::string& host_path, const std::string& reason);
    // A file was opened for writing; its writes and its close decide whether it is
    // saved. The new contents of a replacement are saved only once they are put in
    // place (`saved`); until then their failures count as the target's.
    enum class Kind : uint8_t { file, replacement };
    void opened(pc::dos::Handle handle, const std::string& dos_name, const std::string& host_path,
                Kind kind = Kind::file);
    void write_failed(pc::dos::Handle handle, const std::string& reason);
    void closed(pc::dos::Handle handle, bool ok, const std::string& reason);
    // A file now holds what the program wrote: an earlier failure of it is over.
    void saved(const std::string& dos_name);

    // What is still unsaved, in the order it first failed.
    std::vector<UnsavedFile> list() const;

private:
    struct Writing {
        std::string dos_name;
        std::string host_path;
        std::string failure;  // the first failed write, if any
        Kind kind = Kind::file;
    };
    std::map<pc::dos::Handle, Writing> writing_;
    std::vector<UnsavedFile> failures_;
};

}  // namespace machine
