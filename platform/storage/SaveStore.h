#pragma once
// The device's key-value save facility for int, bool and string values, on one default file
// ("save.json" in the persistent data directory). Every save takes effect in memory at once and
// hands an image of the whole store to a background writer, which writes the images in order,
// atomically (temporary file, fsync, rename), keeping the previous good copy as
// "save.json.bak"; the writer is drained at the end of the process and by Flush and Reload. A damaged
// file is reported in the log and the good copy is read instead; only when neither can be read
// does the store start empty.
#include <optional>
#include <string>

namespace kz::SaveStore {
bool Exists(const std::string& key);
void Save(const std::string& key, int value);
void Save(const std::string& key, bool value);
void Save(const std::string& key, const std::string& value);
// Values of another type than the one asked for read as none (with an error line).
std::optional<int> LoadInt(const std::string& key);
std::optional<bool> LoadBool(const std::string& key);
std::optional<std::string> LoadString(const std::string& key);
void Delete(const std::string& key);

// The type a key's value was saved as ("int", "bool", "string"); none when absent.
std::optional<std::string> TypeOf(const std::string& key);

// Blocks until every save made so far is on disk (or its failure logged).
void Flush();
// Writes what is pending, then forgets what is in memory; the next call reads the file again
// (a new run, or a new data dir).
void Reload();
std::string FilePath();
}  // namespace kz::SaveStore

namespace kz::AtomicFile {
// Writes `data` to `path` through "<path>.tmp" + flush + rename; the old file, if good, becomes
// "<path>.bak" first. Returns false (and logs) when the write failed; the old file is untouched then.
// `durable`: the data is synced to the disk before the rename (a few ms); without it a power cut
// may lose the new content (a crash of the process cannot), for files that are only a comfort.
bool Write(const std::string& path, const std::string& data, bool keepBackup = true, bool durable = true);
bool Read(const std::string& path, std::string& out);
}  // namespace kz::AtomicFile
