// Types of build-plugin.mjs.
import type { Plugin } from "vite";

export function buildRuntimeText(): Promise<string>;
export function sandboxRuntime(): Plugin;
