#pragma once
#include <string>
#include <typeinfo>

namespace CommonMorvel {

// The full name of a type as the game writes it: namespace, a point, class name ("HomeScene.ProductManager").
std::string FullTypeName(const std::type_info& type);

template <class T>
std::string FullTypeName() {
  return FullTypeName(typeid(T));
}

}  // namespace CommonMorvel
