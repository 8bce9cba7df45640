#pragma once

#include <functional>
#include <memory>

class TSearchIndex;
class TSearchQuery;
class TSearchResult;
class TThreadPool;

// Runs queries over a search index off the caller's thread, one at a time in effect: starting a
// query cancels the one still running, whose result is then never handed over. Owner's thread:
// Start, Cancel and the destructor. Done runs on the pool thread (on the caller's thread when there
// is no pool); it must not call back into the runner.
class TSearchRunner {
public:
  using TDone = std::function<void(std::shared_ptr<TSearchResult>)>;

  TSearchRunner(std::shared_ptr<TSearchIndex> Index, TThreadPool *Pool);
  // Cancels the query running; a result it still makes is dropped.
  ~TSearchRunner();
  TSearchRunner(const TSearchRunner &) = delete;
  TSearchRunner &operator=(const TSearchRunner &) = delete;

  void Start(std::shared_ptr<const TSearchQuery> Query, TDone Done);
  // Once it returns, no Done of an earlier Start is called any more.
  void Cancel();

private:
  struct TState;
  std::shared_ptr<TState> FState;
  std::shared_ptr<TSearchIndex> FIndex;
  TThreadPool *FPool;
};
