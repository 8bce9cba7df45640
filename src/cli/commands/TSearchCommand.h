#pragma once

#include "cli/TStoreCommand.h"

#include <memory>

class TSearchQuery;

// search [-i] [-w] [-E] QUERY [--group GROUP] [--names-only]: the lines of every code (or of one
// group's codes) that hold the query, as "GROUP/NAME:LINE:TEXT" the way grep -n prints them, with
// lines counted from 1; or, with --names-only, the codes whose name holds it. Runs the window's
// search (TSearchIndex, TSearchQuery) over an index read from the store for this run only.
// Status 1 when nothing is found. Main thread.
class TSearchCommand : public TStoreCommand {
  Q_DECLARE_TR_FUNCTIONS(TSearchCommand)

public:
  TSearchCommand();

protected:
  void CheckCommandLine(const TCommandRun &Run) const override;
  int ExecuteOnStore(TCommandRun &Run, TStoreSession &Session) override;

private:
  // The query of the command line; status 2 for an empty one or a regular expression that does
  // not compile.
  static std::shared_ptr<const TSearchQuery> QueryOf(const TCommandRun &Run);
  static int SearchNames(TCommandRun &Run, TStoreSession &Session, const TSearchQuery &Query,
                         const QList<TStoreSession::TGroup> &Groups);
};
