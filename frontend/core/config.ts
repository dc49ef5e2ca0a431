// The front end's build settings, in one place. The desktop host carries the same download
// server and code-host addresses as its own build settings.

/** The maker's download server: client downloads under "/clients", the install script at "/install.sh". */
export const DOWNLOAD_SERVER = "https://download.tervala.dev";

/** The project's source repositories on the two code hosts, as the connect page links them. */
export const REPOSITORIES: readonly { label: string; url: string }[] = [
  { label: "GitHub", url: "https://github.com/tervala/tervala" },
  { label: "CNB", url: "https://cnb.cool/tervala/tervala" },
];

/** Where iOS users join the beta of the iOS client. */
export const IOS_BETA_PAGE = "https://testflight.apple.com/join/tervala";

/** Every connection key that a server issues begins with this. */
export const KEY_PREFIX = "tvk_";

/** Every web token that a server's login exchange issues begins with this. */
export const WEB_TOKEN_PREFIX = "tvw_";

export const PRODUCT_NAME = "Tervala";

export const INSTALL_COMMAND = `curl -fsSL ${DOWNLOAD_SERVER}/install.sh | sudo bash`;
