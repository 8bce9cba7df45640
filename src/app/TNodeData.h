#pragma once

#include "model/TShortString.h"

#include <cstdint>
#include <type_traits>

// The record held in every tree node: a group node (Kind 0) or a code node (Kind 1). Owns nothing,
// so the tree may keep it in a raw data block.
struct TNodeData {
  std::uint8_t Kind;          // 0 group, 1 code
  TShortString<64> Name;      // name in the narrow encoding, cut after 64 bytes
  std::int32_t ID;            // code nodes: the code id
  std::int32_t TabID;         // group nodes: the group id
  std::uint8_t DelphiVersion; // code nodes: the version ordinal
};

static_assert(std::is_trivially_copyable_v<TNodeData>);
static_assert(sizeof(TNodeData) <= 80, "a node's data block holds 80 bytes");

constexpr std::uint8_t NodeKindGroup = 0;
constexpr std::uint8_t NodeKindCode = 1;
constexpr int NodeDataSize = 80;
