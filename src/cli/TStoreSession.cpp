#include "TStoreSession.h"

#include "backup/EBackup.h"
#include "backup/TStoreBackup.h"
#include "cli/ECliError.h"
#include "cli/TCliOutput.h"
#include "cli/TCommand.h"
#include "settings/IniErrors.h"
#include "settings/TDataFolder.h"
#include "store/ESQLite3.h"
#include "store/TStoreKey.h"

#include <QFileInfo>
#include <sqlite3.h>

#include <optional>

namespace {

// The id of "#ID"; none for anything else.
std::optional<int> IdOf(const QString &Spec)
{
  if (Spec.size() < 2 || Spec[0] != u'#') return std::nullopt;
  bool Ok = false;
  const int Id = QStringView(Spec).mid(1).toInt(&Ok, 10);
  if (!Ok || Spec[1] == u'+' || Spec[1].isSpace()) return std::nullopt;
  return Id;
}

// Finds the one item Spec names among Items: by "#ID" first, else by name.
template <typename TItem, typename TIdOf, typename TNoneError, typename TManyError>
TItem FindOne(const QList<TItem> &Items, const QString &Spec, TIdOf Id, TNoneError None, TManyError Many)
{
  if (const std::optional<int> Wanted = IdOf(Spec)) {
    for (const TItem &Item : Items)
      if (Id(Item) == *Wanted) return Item;
  }
  QList<TItem> Named;
  for (const TItem &Item : Items)
    if (Item.Name == Spec) Named.append(Item);
  if (Named.isEmpty()) throw None();
  if (Named.size() > 1) {
    QStringList Ids;
    for (const TItem &Item : Named)
      Ids.append(u'#' + QString::number(Id(Item)));
    throw Many(Ids.join(QStringLiteral(", ")));
  }
  return Named.first();
}

} // namespace

TStoreSession::~TStoreSession()
{
  try {
    if (FStore.Opened()) FStore.Close();
  } catch (...) {
  }
}

QString TStoreSession::StoreFileOf(const TGlobalOptions &Global)
{
  if (!Global.StoreFile.isEmpty()) return Global.StoreFile;
  const QString Folder = TDataFolder::Choose(Global.DataDir);
  try {
    return TDataFolder::StoreFile(Folder);
  } catch (const EFOpenError &E) {
    //: %1: cannot read the settings file (%2)
    throw ECliError(TExitStatus::Failure, tr("%1: 无法读取设置文件 (%2)").arg(E.FileName(), E.Message()));
  }
}

void TStoreSession::Open(const QString &FileName)
{
  FFileName = FileName;
  const QFileInfo Info(FileName);
  // Checked before the engine sees the path: it would make a missing file, and wait forever on a
  // pipe.
  if (!Info.exists())
    //: %1: no such store file
    throw ECliError(TExitStatus::Failure, tr("%1: 数据库文件不存在").arg(FileName));
  if (Info.isDir())
    //: %1: is a folder, not a store file
    throw ECliError(TExitStatus::Failure, tr("%1: 是一个文件夹, 不是数据库文件").arg(FileName));
  if (!Info.isFile())
    //: %1: not a regular file
    throw ECliError(TExitStatus::Failure, tr("%1: 不是普通文件").arg(FileName));
  try {
    FStore.SetFileName(FileName);
    FStore.SetPassword(TStoreKey::Default());
    FStore.Open();
    FStore.Verify();
    if (!FCatalog.IsStore())
      //: %1: not a Snippora store (it has no TABNames table)
      throw ECliError(TExitStatus::Failure, tr("%1: 不是 Snippora 数据库 (没有 TABNames 表)").arg(FileName));
  } catch (const ESQLite3 &E) {
    throw ECliError(TExitStatus::Failure, Describe(E));
  }
}

QString TStoreSession::Describe(const ESQLite3 &Error) const
{
  QString Meaning;
  switch (Error.ErrorCode() & 0xFF) {
  case SQLITE_NOTADB:
    //: cannot be read: wrong key, damaged, or not a store (an encrypted file cannot tell these apart)
    Meaning = tr("无法读取: 密钥不对, 文件已损坏, 或者不是数据库文件");
    break;
  case SQLITE_CORRUPT:
    //: the store is damaged
    Meaning = tr("数据库已损坏");
    break;
  case SQLITE_BUSY:
  case SQLITE_LOCKED:
    //: the store is locked by another program (waited in vain)
    Meaning = tr("数据库被其他程序锁定 (等待超时)");
    break;
  case SQLITE_READONLY:
    //: the store cannot be written (read-only)
    Meaning = tr("数据库不能写入 (只读)");
    break;
  case SQLITE_CANTOPEN:
    //: cannot open the file
    Meaning = tr("无法打开文件");
    break;
  case SQLITE_FULL:
    //: the disk is full
    Meaning = tr("磁盘已满");
    break;
  case SQLITE_IOERR:
    //: read or write error
    Meaning = tr("读写出错");
    break;
  default:
    //: store error
    Meaning = tr("数据库出错");
    break;
  }
  return QStringLiteral("%1: %2 (%3)").arg(FFileName, Meaning, TCliOutput::Printable(Error.Message()));
}

ECliError TStoreSession::CodeGone(const TCode &Code)
{
  //: The code %1 is gone (deleted meanwhile)
  return ECliError(TExitStatus::NothingFound, tr("代码 %1 已经不在了").arg(TCliOutput::Quoted(Code.Name)));
}

QString TStoreSession::GroupLabel(const TGroup &Group)
{
  return TCliOutput::Quoted(Group.Name) + QStringLiteral(" (#%1)").arg(Group.Id);
}

TStoreSession::TGroup TStoreSession::FindGroup(const QString &Spec)
{
  return FindOne(
      FCatalog.Groups(), Spec, [](const TGroup &G) { return G.Id; },
      [&] {
        //: no group %1
        return ECliError(TExitStatus::NothingFound, tr("没有组 %1").arg(TCliOutput::Quoted(Spec)));
      },
      [&](const QString &Ids) {
        //: %1 names several groups: %2; name one by its #ID
        return ECliError(TExitStatus::Usage,
                         tr("%1 是多个组的名字: %2; 请用 #ID 指定一个").arg(TCliOutput::Quoted(Spec), Ids));
      });
}

TStoreSession::TCode TStoreSession::FindCode(const TGroup &Group, const QString &Spec)
{
  return FindOne(
      FCatalog.Codes(Group), Spec, [](const TCode &C) { return C.ID; },
      [&] {
        //: no code %1 in group %2
        return ECliError(TExitStatus::NothingFound,
                         tr("组 %2 里没有代码 %1").arg(TCliOutput::Quoted(Spec), GroupLabel(Group)));
      },
      [&](const QString &Ids) {
        //: %1 names several codes of group %2: %3; name one by its #ID
        return ECliError(TExitStatus::Usage, tr("%1 是组 %2 里多个代码的名字: %3; 请用 #ID 指定一个")
                                                 .arg(TCliOutput::Quoted(Spec), GroupLabel(Group), Ids));
      });
}

QString TStoreSession::SafetyCopy()
{
  try {
    return TStoreBackup::SafetyCopy(FFileName, FStore.Password());
  } catch (const EBackup &E) {
    //: %1: no safety copy could be made, so nothing was changed: %2
    throw ECliError(
        TExitStatus::Failure,
        tr("%1: 未能写入安全副本, 操作未执行: %2").arg(FFileName, TCliOutput::Printable(E.Message())));
  }
}
