// Types of build-plugin.mjs.
import type { Plugin } from "vite";

export function buildRuntimeText(): Promise<string>;
export function sandboxRuntime(): Plugin;

/** The text with every character beyond ASCII written as its escape. */
export function asciiOnly(code: string): string;
/** The module text standing in for the transformer's Flow plugin at that path. */
export function flowPlugin(id: string): string;
/** The module text of the transformer's keyword tree, built from its table. */
export function wordTree(): string;
/** The module text of the transformer's identifier tables, built from a fill. */
export function identifierTables(): string;
