#include "ads/AdStartServices.h"

#include "ads/BrellixIdDefine.h"
#include "ads/GDPRChecker.h"
#include "ads/SDKManagerBrellixMovieReward.h"

namespace SDKManagerBrellix {

void AdStartServices::Prepare() {
  GDPRChecker::SetGDPRConfirm();
  auto& movieReward = SDKManagerBrellixMovieReward::Instance();
  const bool first = !movieReward.IsInit();
  movieReward.Init(Common::BrellixIdDefine::MovieRewardIOS(), Common::BrellixIdDefine::MovieRewardAndroid());
  // A later start (back from a long time away) keeps a video that is ready or on its way.
  if (first || (!movieReward.IsReady() && !movieReward.IsLoading() && !movieReward.IsPlaying())) movieReward.Load(0);
}

}  // namespace SDKManagerBrellix
