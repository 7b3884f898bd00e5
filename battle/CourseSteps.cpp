/*
 * Filters tutorial reports and drink checks through the current director; without one they do
 * nothing or answer false.
 */
#include "battle/CourseSteps.h"

#include "battle/GameManager2D.h"

void CourseSteps::Report(int step) {
  if (GameManager2D::share && GameManager2D::share->isCourse && receiver) receiver(step);
}

bool CourseSteps::DrinkWaits() {
  const GameManager2D* d = GameManager2D::share;
  return d && d->isCourse && d->courseWindow && d->courseWindow->transform().childCount() > 2;
}
