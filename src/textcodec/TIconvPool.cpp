#include "TIconvPool.h"

#include <map>
#include <mutex>
#include <vector>

namespace {

// Idle converters by "to\nfrom". Never emptied: the program uses a handful of code pages.
std::mutex PoolLock;
std::map<QByteArray, std::vector<iconv_t>> &Idle()
{
  static auto *Pool = new std::map<QByteArray, std::vector<iconv_t>>;
  return *Pool;
}

} // namespace

TIconvPool::THandle::THandle(const QByteArray &To, const QByteArray &From)
    : FKey(To + '\n' + From), FCd(reinterpret_cast<iconv_t>(-1))
{
  {
    std::lock_guard Guard(PoolLock);
    std::vector<iconv_t> &List = Idle()[FKey];
    if (!List.empty()) {
      FCd = List.back();
      List.pop_back();
      return;
    }
  }
  FCd = iconv_open(To.constData(), From.constData());
}

TIconvPool::THandle::~THandle()
{
  if (!Valid()) return;
  iconv(FCd, nullptr, nullptr, nullptr, nullptr); // back to the initial state
  std::lock_guard Guard(PoolLock);
  Idle()[FKey].push_back(FCd);
}
