#pragma once

#include <memory>
#include <vector>

#include "ai/ordaxis_model.h"

namespace morvent::model {

// One pool entry or single model held for one inference; given back when the claim ends.
class ModelClaim {
 public:
  // Claims the first free entry of the pool, waiting while every entry is busy; holds nothing
  // when the pool is empty or nothing freed up within the wait limit (logged).
  ModelClaim(const std::vector<std::unique_ptr<Model>>& pool, const char* kind);
  // Claims the single model, waiting while another caller holds it (same limit).
  ModelClaim(Model& model, const char* kind);
  ~ModelClaim();
  ModelClaim(const ModelClaim&) = delete;
  ModelClaim& operator=(const ModelClaim&) = delete;

  // The claimed model, null when nothing was claimed.
  Model* get() const { return model_; }
  // True when the wait ran out, false when the pool was empty or a model was claimed.
  bool timed_out() const { return timed_out_; }

 private:
  Model* model_ = nullptr;
  bool timed_out_ = false;
};

}  // namespace morvent::model
