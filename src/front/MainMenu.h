#pragma once
// The main menu: play, the settings panel (music switch, steering wheel or touch buttons), the
// exit confirmation, and the store, privacy-policy and other links.

#include <string>
#include <string_view>

#include "platform/behaviour.h"

class GameObject;

class MainMenu : public Behaviour {
public:
    // The music switch: set true whenever the menu starts; every screen reads it when it starts.
    static inline bool musicCheck = false;

    GameObject* MainMenuPanel = nullptr;
    GameObject* ExitPanel = nullptr;
    GameObject* SettingPanel = nullptr;
    GameObject* music = nullptr;
    // The settings controls; child 0 of each is its selection marker.
    GameObject* on = nullptr;
    GameObject* off = nullptr;
    GameObject* objSteering = nullptr;
    GameObject* objTouch = nullptr;
    // On the main panel's music switch, the bar that crosses out its note while the music is off.
    GameObject* musicOffMark = nullptr;

    void start() override;
    bool runOperation(std::string_view name, std::string_view text) override;

    void Play();
    void Exitbutton();
    void No();
    void Yes();
    void Setting();
    void Setting_Back();
    void RateUs();
    void PrivacyPolicy();
    void Link(const std::string& address);
    void Music();
    void MusicOn();
    void MusicOff();
    void Steering();
    void Touch();

private:
    void showMusicMarkers(bool musicOn);
    void showControlMarkers(bool steeringWheel);
};
