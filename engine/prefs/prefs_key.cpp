#include "engine/prefs/prefs_key.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/log.h"

namespace engine::prefs_internal {
namespace {

constexpr std::size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;
static_assert(crypto_aead_xchacha20poly1305_ietf_KEYBYTES == 32);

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

}  // namespace

PrefsKey::PrefsKey(std::filesystem::path file) : file_(std::move(file)) {}

PrefsKey::~PrefsKey() {
  sodium_memzero(key_.data(), key_.size());
}

bool PrefsKey::Load(bool create) {
  if (loaded_) return true;
  if (!SodiumReady()) return false;
  switch (Read()) {
    case ReadResult::Ok:
      return true;
    case ReadResult::Failed:
      return false;
    case ReadResult::Missing:
      break;
  }
  if (create) return Create();
  Log::Warn("prefs: the key file ", file_.string(), " is missing; sealed values read as absent");
  return false;
}

PrefsKey::ReadResult PrefsKey::Read() {
  int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return ReadResult::Missing;
    Log::Warn("prefs: cannot read the key file ", file_.string(), ": ", ErrnoText(),
              "; it is left as it is and sealed values read as absent");
    return ReadResult::Failed;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    Log::Warn("prefs: the key file ", file_.string(),
              " is not a regular file; it is left as it is and sealed values read as absent");
    return ReadResult::Failed;
  }
  // One byte more than a key, to tell a key from a longer file.
  std::array<unsigned char, 33> buffer{};
  std::size_t size = 0;
  bool readFailed = false;
  while (size < buffer.size()) {
    ssize_t n = ::read(fd, buffer.data() + size, buffer.size() - size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) readFailed = true;
    if (n <= 0) break;
    size += static_cast<std::size_t>(n);
  }
  const std::string readError = readFailed ? ErrnoText() : std::string();
  ::close(fd);
  if (readFailed || size != key_.size()) {
    sodium_memzero(buffer.data(), buffer.size());
    if (readFailed) {
      Log::Warn("prefs: cannot read the key file ", file_.string(), ": ", readError,
                "; it is left as it is and sealed values read as absent");
    } else {
      Log::Warn("prefs: the key file ", file_.string(), " holds ", size,
                size > key_.size() ? " or more" : "", " bytes instead of ", key_.size(),
                "; it is left as it is and sealed values read as absent");
    }
    return ReadResult::Failed;
  }
  std::memcpy(key_.data(), buffer.data(), key_.size());
  sodium_memzero(buffer.data(), buffer.size());
  if ((info.st_mode & 077) != 0) {
    Log::Warn("prefs: the key file ", file_.string(), " can be read by other users");
  }
  loaded_ = true;
  return ReadResult::Ok;
}

bool PrefsKey::Create() {
  // O_EXCL: an existing file, even one that appeared a moment ago, is never written over.
  int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (errno == EEXIST) return Read() == ReadResult::Ok;
    Log::Warn("prefs: cannot create the key file ", file_.string(), ": ", ErrnoText());
    return false;
  }
  randombytes_buf(key_.data(), key_.size());
  bool ok = ::fchmod(fd, 0600) == 0;
  std::size_t written = 0;
  while (ok && written < key_.size()) {
    ssize_t n = ::write(fd, key_.data() + written, key_.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      ok = false;
    else
      written += static_cast<std::size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  const std::string error = ok ? std::string() : ErrnoText();
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    // The half-written file is ours and holds no key anything was sealed with: removing it
    // lets the next save make a whole one instead of being refused for good.
    ::unlink(file_.c_str());
    sodium_memzero(key_.data(), key_.size());
    Log::Warn("prefs: cannot write the key file ", file_.string(), ": ", error);
    return false;
  }
  SyncFolder(file_.parent_path());
  loaded_ = true;
  return true;
}

std::optional<std::string> PrefsKey::Seal(std::string_view plaintext,
                                          std::string_view context) const {
  if (!loaded_) return std::nullopt;
  std::string sealed(kNonceBytes + plaintext.size() + kTagBytes, '\0');
  auto* out = reinterpret_cast<unsigned char*>(sealed.data());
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
