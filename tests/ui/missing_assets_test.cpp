#include <gmock/gmock.h>

#include "support/log_capture.h"
#include "ui/object_templates.h"
#include "ui/stage.h"
#include "ui/view.h"

namespace mochi {
namespace {

using MissingAssets = StageTest;
using testing::ElementsAre;
using testing::IsEmpty;

// A missing template is one line: the exception that names it, which its catcher logs, or the line of a load that
// goes on without it. Made or added as a child, it was logged first and then thrown, and added it threw for a null
// reference that named nothing.
TEST_F(MissingAssets, AMissingTemplateIsOneLineThatNamesIt) {
  constexpr char kAbsent[] = "windows/no_such_window";
  const Ref<View> view = SceneObject::Create("view")->AddComponent<View>();
  test::LogCapture log;
  for (const auto& make : std::initializer_list<std::function<void()>>{[&] { ObjectTemplates::New(kAbsent); },
                                                                       [&] { view->AddChildTemplate(kAbsent); }}) {
    try {
      make();
      ADD_FAILURE() << "It was made";
    } catch (const Exception& missing) {
      EXPECT_STREQ(missing.what(), "There is no Template at 'windows/no_such_window'");
    }
  }
  EXPECT_THAT(log.errors, IsEmpty());
  EXPECT_FALSE(ObjectTemplates::Load(kAbsent));
  EXPECT_THAT(log.errors, ElementsAre("Failed to load resource at 'windows/no_such_window'"));
}

}  // namespace
}  // namespace mochi
