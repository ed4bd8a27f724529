#pragma once
// Registers the consent and rating types for content: their interfaces, data assets,
// pop-ups and button actions. Safe to call more than once.

namespace ZBServices {

void RegisterServiceTypes();

}  // namespace ZBServices
