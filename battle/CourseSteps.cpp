#include "battle/CourseSteps.h"

#include "battle/GameManager2D.h"

void CourseSteps::Report(int step) {
  if (GameManager2D::share && GameManager2D::share->isCourse && receiver) receiver(step);
}
