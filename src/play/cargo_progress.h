#pragma once
// What the two cargo controllers do alike with the progress bar and the completion keys.

class GameObject;
class UiImage;

constexpr float kCargoBarFillPerSecond = 0.2f;

// While the truck stands in the goal zone (Detection::NoIdea) the bar grows by frame time x 0.2,
// held within 0 to 1, and the marker shows. It never drains. Returns true when the bar is full.
bool advanceCargoBar(UiImage* healthbar, GameObject* parkingimage);

// Level 1's key and the log line "unlock", in the frame the completion is acted on.
void saveFirstCargoLevel(int levelNo);
// The key of levels 2 to 10, when the completion sequence starts; nothing for other numbers.
void saveCargoCompletionFromLevel2(int levelNo);
