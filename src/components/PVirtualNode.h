#pragma once

#include <QHashFunctions>
#include <QtGlobal>
#include <cstddef>
#include <functional>

// A reference to a node of a TVirtualStringTree: a small value that names the node by an id the
// tree never hands out twice. It stays safe to keep after its node has gone: the tree then treats
// it as a removed node (IsValid is false, GetNodeData gives null) instead of touching freed memory.
// A default or null-constructed value is "no node". Plain value: any thread may copy it, only the
// tree's thread may resolve it.
class PVirtualNode {
public:
  constexpr PVirtualNode() = default;
  constexpr PVirtualNode(std::nullptr_t) {}

  constexpr quint64 Id() const { return FId; }
  // The handle whose Id() is Id: for references kept as plain numbers (the open-tab registry).
  static constexpr PVirtualNode FromId(quint64 Id) { return PVirtualNode(Id); }
  constexpr bool IsNone() const { return FId == 0; }
  constexpr explicit operator bool() const { return FId != 0; }
  friend constexpr bool operator==(PVirtualNode A, PVirtualNode B) = default;

private:
  friend class TVirtualTreeModel;
  constexpr explicit PVirtualNode(quint64 Id) : FId(Id) {}
  quint64 FId = 0;
};

inline size_t qHash(PVirtualNode Node, size_t Seed = 0) noexcept { return ::qHash(Node.Id(), Seed); }

template <> struct std::hash<PVirtualNode> {
  std::size_t operator()(PVirtualNode Node) const noexcept { return std::hash<quint64>()(Node.Id()); }
};
