#pragma once

#include <memory>

namespace ordaxis {

// Every model behind a handle.
class Model {
 public:
  virtual ~Model() = default;
};

// Stores the model in the caller's slot and counts it.
void hand_out(std::unique_ptr<Model> model, void** slot);

// The model of the slot when it is of type T, else null.
template <typename T>
T* model_in(void** slot) {
  return slot == nullptr ? nullptr : dynamic_cast<T*>(static_cast<Model*>(*slot));
}

}  // namespace ordaxis
