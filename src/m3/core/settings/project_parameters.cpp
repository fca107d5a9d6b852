/*
 * Registers the component and describes its fields by name so that a scene can set them; the
 * strings are separate from the member names, so renaming a member need not change them.
 */
#include "m3/core/settings/project_parameters.h"

namespace mochi {

REGISTER_COMPONENT(ProjectParameters);

void ProjectParameters::Describe(Description<ProjectParameters>& d) {
  d.Field("refilling_time", &ProjectParameters::refilling_time);
  d.Field("lifes_limit", &ProjectParameters::lifes_limit);
  d.Field("dailyreward_hour", &ProjectParameters::dailyreward_hour);
  d.Field("slot_offset", &ProjectParameters::slot_offset);
  d.Field("slot_gap", &ProjectParameters::slot_gap);
  d.Field("ios_AppID", &ProjectParameters::ios_AppID);
  d.Field("feedbacks", &ProjectParameters::feedbacks);
}

}  // namespace mochi
