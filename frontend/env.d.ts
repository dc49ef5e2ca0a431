/// <reference types="vite/client" />

/** The client version, compiled in from the repository's VERSION file. */
declare const __CLIENT_VERSION__: string;
