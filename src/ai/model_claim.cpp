#include "ai/model_claim.h"

#include <sched.h>

#include <chrono>

#include "model/vel_logger.h"

namespace morvent::model {
namespace {

// A claim gives up after this long; one inference takes seconds, so only a stuck model or a
// far oversubscribed pool waits this long.
constexpr auto kClaimWaitLimit = std::chrono::seconds(120);

bool try_claim(Model& model) {
  bool expected = false;
  return model.busy.compare_exchange_strong(expected, true);
}

// Yields until `claim_one` returns a model or the wait limit passes.
template <typename ClaimOne>
Model* wait_for_model(const ClaimOne& claim_one, const char* kind, bool& timed_out) {
  const auto deadline = std::chrono::steady_clock::now() + kClaimWaitLimit;
  while (true) {
    if (Model* model = claim_one()) return model;
    if (std::chrono::steady_clock::now() >= deadline) {
      log_format(kLogError, "No {} model became free within {} s.", kind, kClaimWaitLimit.count());
      timed_out = true;
      return nullptr;
    }
    sched_yield();
  }
}

}  // namespace

ModelClaim::ModelClaim(const std::vector<std::unique_ptr<Model>>& pool, const char* kind) {
  if (pool.empty()) return;
  model_ = wait_for_model(
      [&pool]() -> Model* {
        for (const auto& entry : pool) {
          if (try_claim(*entry)) return entry.get();
        }
        return nullptr;
      },
      kind, timed_out_);
}

ModelClaim::ModelClaim(Model& model, const char* kind) {
  model_ = wait_for_model([&model]() { return try_claim(model) ? &model : nullptr; }, kind,
                          timed_out_);
}

ModelClaim::~ModelClaim() {
  if (model_ != nullptr) model_->busy.exchange(false);
}

}  // namespace morvent::model
