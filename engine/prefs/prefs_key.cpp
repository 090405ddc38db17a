/*
 * Gets the 32-byte secret into memory from its file, making one when allowed, and uses it to
 * encrypt and decrypt values with XChaCha20-Poly1305. Load drives everything: it calls Read, and
 * depending on the result stops, moves a useless file away with MoveAside, or goes on to Create.
 * MoveAside and Create both call Read again, because another process may be working on the same
 * path. Seal and Open depend on loaded_, so they return nothing until a Load has succeeded.
 */
#include "engine/prefs/prefs_key.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

#include "engine/core/log.h"

namespace engine::prefs_internal {
namespace {

// The nonce is 24 bytes and the tag 16, so a sealed value is 40 bytes longer than its plaintext:
// 10 bytes become 50.
constexpr std::size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;
// The header writes the key's size as a plain 32 so that it need not include sodium.h; this ties
// that number to the cipher's.
static_assert(crypto_aead_xchacha20poly1305_ietf_KEYBYTES == 32);

// Load asks this before anything else, which covers Seal and Open too, as loaded_ cannot be set
// without passing here.
bool SodiumReady() {
  // sodium_init is itself idempotent and thread-safe; the static keeps it to one call and
  // one log line when the library cannot start.
  static const bool ready = [] {
    if (sodium_init() < 0) {
      Log::Error("prefs: libsodium failed to start; sealed values can be neither read nor written");
      return false;
    }
    return true;
  }();
  return ready;
}

const unsigned char* Bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

// Call it before anything else that can change errno, such as close.
std::string ErrnoText() {
  return std::strerror(errno);
}

// Makes a new file's directory entry durable before anything sealed with it is committed.
void SyncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Gives `from` the name `to` unless `to` exists (then `taken` is set). False with errno set
// on any other failure.
bool PlaceWithoutReplacing(const std::string& from, const std::filesystem::path& to, bool& taken) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // Some file systems cannot rename without replacing; a hard link never replaces either.
  if (errno == EINVAL || errno == ENOSYS) {
    if (::link(from.c_str(), to.c_str()) == 0) return true;
  }
  // errno is that of the last call tried, link if the fallback ran. A taken name also returns
  // true, so callers must look at `taken` before assuming that their file was placed.
  taken = errno == EEXIST;
  return taken;
}

}  // namespace

PrefsKey::PrefsKey(std::filesystem::path file) : file_(std::move(file)) {}

// sodium_memzero is used because a plain memset of a dying object may be optimised away.
PrefsKey::~PrefsKey() {
  sodium_memzero(key_.data(), key_.size());
}

bool PrefsKey::Load(bool create) {
  if (loaded_) return true;
  if (!SodiumReady()) return false;
  std::string problem;
  switch (Read(&problem)) {
    case ReadResult::Ok:
      problem_.clear();
      return true;
    case ReadResult::Failed:
      // Perhaps only for now (no file handles left, an I/O error): the file is left alone.
      Log::Warn("prefs: cannot read the key file ", file_.string(), ": ", problem,
                "; sealed values wait for it");
      return false;
    case ReadResult::Missing:
      problem_ = "the key file " + file_.string() + " is missing";
      break;
    case ReadResult::Unusable:
      problem_ = "the key file " + file_.string() + " " + problem;
      // MoveAside also returns true when it has just loaded a good key; Create then sees loaded_
      // and keeps that key.
      if (create && !MoveAside()) return false;
      break;
  }
  return create && Create();
}

PrefsKey::ReadResult PrefsKey::Read(std::string* problem) {
  int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return ReadResult::Missing;
    // These errors count as lasting, so the file may be replaced. Others, such as EMFILE when
    // descriptors run out, give Failed, which never leads to a new key.
    const bool forGood = errno == EACCES || errno == EPERM || errno == ELOOP;
    *problem = forGood ? "cannot be read: " + ErrnoText() : ErrnoText();
    return forGood ? ReadResult::Unusable : ReadResult::Failed;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    *problem = "is not a regular file";
    return ReadResult::Unusable;
  }
  // One byte more than a key, to tell a key from a longer file.
  std::array<unsigned char, 33> buffer{};
  std::size_t size = 0;
  bool readFailed = false;
  // read may return less than asked, hence the loop. A 32-byte file fills 32, then the next read
  // returns 0 and ends it; a 40-byte file stops at 33 and is reported as "33 or more".
  while (size < buffer.size()) {
    ssize_t n = ::read(fd, buffer.data() + size, buffer.size() - size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) readFailed = true;
    if (n <= 0) break;
    size += static_cast<std::size_t>(n);
  }
  // The text is taken before close can overwrite errno.
  if (readFailed) *problem = ErrnoText();
  ::close(fd);
  if (readFailed || size != key_.size()) {
    sodium_memzero(buffer.data(), buffer.size());
    if (readFailed) return ReadResult::Failed;
    *problem = "holds " + std::to_string(size) + (size > key_.size() ? " or more" : "") +
               " bytes instead of " + std::to_string(key_.size());
    return ReadResult::Unusable;
  }
  std::memcpy(key_.data(), buffer.data(), key_.size());
  sodium_memzero(buffer.data(), buffer.size());
  // 077 masks the group and other bits: 0640 leaves 040 and warns, 0600 leaves 0. The key is used
  // either way.
  if ((info.st_mode & 077) != 0) {
    Log::Warn("prefs: the key file ", file_.string(), " can be read by other users");
  }
  loaded_ = true;
  return ReadResult::Ok;
}

bool PrefsKey::MoveAside() {
  // Another copy of the game may have put a good key in its place since it was read.
  std::string problem;
  const ReadResult again = Read(&problem);
  if (again == ReadResult::Ok) return true;
  // A file that has vanished leaves the name free, which is as good as moving it. A read that
  // failed for now must not cost the user the key, so the file stays.
  if (again != ReadResult::Unusable) return again == ReadResult::Missing;
  const std::string base = file_.string() + ".unusable-" + std::to_string(std::time(nullptr));
  std::filesystem::path target = base;
  std::error_code error;
  // Finds a free name: if the base is taken, "-2" is tried, then "-3". symlink_status does not
  // follow links, so a dangling link counts as taken too.
  for (int n = 2;
       std::filesystem::exists(std::filesystem::symlink_status(target, error)) && n < 1000; ++n) {
    target = base + "-" + std::to_string(n);
  }
  std::filesystem::rename(file_, target, error);
  if (error) {
    Log::Error("prefs: ", problem_, " and cannot be moved aside: ", error.message(),
               "; sealed values wait for it");
    return false;
  }
  Log::Warn("prefs: ", problem_, "; it was kept as ", target.string(), " and a new key is made");
  return true;
}

bool PrefsKey::Create() {
  if (loaded_) return true;  // MoveAside found a good key after all
  // The temporary file sits beside the key file because neither a rename nor a hard link can cross
  // file systems.
  std::string temp = file_.string() + ".new-XXXXXX";
  int fd = ::mkstemp(temp.data());  // 0600
  if (fd < 0) {
    Log::Warn("prefs: cannot create the key file ", file_.string(), ": ", ErrnoText());
    return false;
  }
  std::array<unsigned char, 32> fresh{};
  randombytes_buf(fresh.data(), fresh.size());
  // The umask can strip bits from the mode mkstemp asks for; fchmod ignores it.
  bool ok = ::fchmod(fd, 0600) == 0;
  std::size_t written = 0;
  while (ok && written < fresh.size()) {
    ssize_t n = ::write(fd, fresh.data() + written, fresh.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      ok = false;
    else
      written += static_cast<std::size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  std::string error = ok ? std::string() : ErrnoText();
  // close comes first in the expression so that the descriptor is released even after an earlier
  // failure.
  ok = (::close(fd) == 0) && ok;
  // Named only once whole; never over a key another copy of the game made meanwhile.
  bool taken = false;
  if (ok && !PlaceWithoutReplacing(temp, file_, taken)) {
    ok = false;
    error = ErrnoText();
  }
  ::unlink(temp.c_str());
  if (!ok || taken) {
    sodium_memzero(fresh.data(), fresh.size());
    // Another process named its key first, so that one is adopted and ours dropped. made_ stays
    // false, since values may already be sealed with it.
    if (taken) {
      std::string problem;
      return Read(&problem) == ReadResult::Ok;
    }
    Log::Warn("prefs: cannot write the key file ", file_.string(), ": ", error);
    return false;
  }
  SyncFolder(file_.parent_path());
  Log::Info("prefs: made a new key in ", file_.string());
  std::memcpy(key_.data(), fresh.data(), key_.size());
  sodium_memzero(fresh.data(), fresh.size());
  loaded_ = true;
  made_ = true;
  return true;
}

std::optional<std::string> PrefsKey::Seal(std::string_view plaintext,
                                          std::string_view context) const {
  if (!loaded_) return std::nullopt;
  std::string sealed(kNonceBytes + plaintext.size() + kTagBytes, '\0');
  auto* out = reinterpret_cast<unsigned char*>(sealed.data());
  // 24 random bytes are enough that a repeat is negligible, so no counter has to be stored between
  // runs.
  randombytes_buf(out, kNonceBytes);
  unsigned long long sealedSize = 0;
  if (crypto_aead_xchacha20poly1305_ietf_encrypt(out + kNonceBytes, &sealedSize, Bytes(plaintext),
                                                 plaintext.size(), Bytes(context), context.size(),
                                                 nullptr, out, key_.data()) != 0) {
    return std::nullopt;
  }
  sealed.resize(kNonceBytes + sealedSize);
  return sealed;
}

// Gives nullopt when the key, the context or any byte differs from what Seal used. Exactly 40
// bytes is valid and opens to an empty string, so callers must tell that from nullopt.
std::optional<std::string> PrefsKey::Open(std::string_view sealed, std::string_view context) const {
  if (!loaded_ || sealed.size() < kNonceBytes + kTagBytes) return std::nullopt;
  std::string plaintext(sealed.size() - kNonceBytes - kTagBytes, '\0');
  unsigned long long size = 0;
  const unsigned char* in = Bytes(sealed);
  if (crypto_aead_xchacha20poly1305_ietf_decrypt(
          reinterpret_cast<unsigned char*>(plaintext.data()), &size, nullptr, in + kNonceBytes,
          sealed.size() - kNonceBytes, Bytes(context), context.size(), in, key_.data()) != 0) {
    return std::nullopt;
  }
  plaintext.resize(size);
  return plaintext;
}

}  // namespace engine::prefs_internal
