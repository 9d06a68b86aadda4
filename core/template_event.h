#pragma once
// Typed events with one to three arguments, created by their owner and
// wired by code (never from scene data).

#include "core/event.h"

template <class T, class... More>
  requires(sizeof...(More) <= 2)
class TemplateEvent : public core::Event<T, More...> {
 public:
  TemplateEvent() = default;
};
