#pragma once
// Registers the ad gateway's components with the template component registry: the gateway
// ("OutWaiManager", carried by the first scene) and the ad toast ("UICanGoShowGuangGao", the
// toast template's screen). The app and the tests call it before the first template or scene is
// loaded; running it twice does nothing more.
void RegisterAdsComponents();
